package quick;

// Forty methods that each load a string constant of their own: threads race their first
// ldc.
public class Strings {
    static String s0() { return "racing text 0"; }
    static String s1() { return "racing text 1"; }
    static String s2() { return "racing text 2"; }
    static String s3() { return "racing text 3"; }
    static String s4() { return "racing text 4"; }
    static String s5() { return "racing text 5"; }
    static String s6() { return "racing text 6"; }
    static String s7() { return "racing text 7"; }
    static String s8() { return "racing text 8"; }
    static String s9() { return "racing text 9"; }
    static String s10() { return "racing text 10"; }
    static String s11() { return "racing text 11"; }
    static String s12() { return "racing text 12"; }
    static String s13() { return "racing text 13"; }
    static String s14() { return "racing text 14"; }
    static String s15() { return "racing text 15"; }
    static String s16() { return "racing text 16"; }
    static String s17() { return "racing text 17"; }
    static String s18() { return "racing text 18"; }
    static String s19() { return "racing text 19"; }
    static String s20() { return "racing text 20"; }
    static String s21() { return "racing text 21"; }
    static String s22() { return "racing text 22"; }
    static String s23() { return "racing text 23"; }
    static String s24() { return "racing text 24"; }
    static String s25() { return "racing text 25"; }
    static String s26() { return "racing text 26"; }
    static String s27() { return "racing text 27"; }
    static String s28() { return "racing text 28"; }
    static String s29() { return "racing text 29"; }
    static String s30() { return "racing text 30"; }
    static String s31() { return "racing text 31"; }
    static String s32() { return "racing text 32"; }
    static String s33() { return "racing text 33"; }
    static String s34() { return "racing text 34"; }
    static String s35() { return "racing text 35"; }
    static String s36() { return "racing text 36"; }
    static String s37() { return "racing text 37"; }
    static String s38() { return "racing text 38"; }
    static String s39() { return "racing text 39"; }
}
