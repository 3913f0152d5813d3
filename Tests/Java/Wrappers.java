import java.util.ArrayList;
import java.util.List;
import java.util.TreeMap;

/** The wrapper classes of the primitive types, compared with the host JDK. */
public class Wrappers {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    interface Parse {
        Object parse(String s);
    }

    /**
     * Parses each input. The messages of the range checks made in Java are printed; those
     * of the parsing natives (the text itself, where the host writes "For input string")
     * are not.
     */
    static void tryParse(String label, Parse p, String[] inputs) {
        for (int i = 0; i < inputs.length; i++) {
            String shown = inputs[i] == null ? "null" : "\"" + inputs[i] + "\"";
            try {
                show(label + " " + shown, p.parse(inputs[i]));
            } catch (NumberFormatException e) {
                String message = e.getMessage();
                boolean range = message != null && message.startsWith("Value ");
                show(label + " " + shown, "NumberFormatException" + (range ? ": " + message : ""));
            }
        }
    }

    static void integers() {
        show("Integer MIN/MAX", Integer.MIN_VALUE + " " + Integer.MAX_VALUE);
        show("SIZE", Integer.SIZE + " " + Long.SIZE + " " + Short.SIZE + " " + Byte.SIZE + " " + Character.SIZE + " "
                + Float.SIZE + " " + Double.SIZE);
        show("exponents", Float.MAX_EXPONENT + " " + Float.MIN_EXPONENT + " " + Double.MAX_EXPONENT + " "
                + Double.MIN_EXPONENT);
        tryParse("parseInt", new Parse() {
            public Object parse(String s) { return Integer.parseInt(s); }
        }, new String[] {"0", "-0", "123", "-2147483648", "2147483647", "2147483648", "-2147483649", "",
                "abc", "12a", "-", "+", " 1", "1 ", "0x10", "00012", null});
        tryParse("parseInt radix 16", new Parse() {
            public Object parse(String s) { return Integer.parseInt(s, 16); }
        }, new String[] {"ff", "FF", "-80000000", "7fffffff", "80000000", "g"});
        tryParse("parseInt radix 2", new Parse() {
            public Object parse(String s) { return Integer.parseInt(s, 2); }
        }, new String[] {"1010", "-1", "2"});
        tryParse("parseInt radix 36", new Parse() {
            public Object parse(String s) { return Integer.parseInt(s, 36); }
        }, new String[] {"zz", "Zz", "kona"});
        tryParse("Integer.valueOf", new Parse() {
            public Object parse(String s) { return Integer.valueOf(s); }
        }, new String[] {"77", "-77", "x"});
        tryParse("Integer.valueOf radix 8", new Parse() {
            public Object parse(String s) { return Integer.valueOf(s, 8); }
        }, new String[] {"777", "8"});
        tryParse("Integer.decode", new Parse() {
            public Object parse(String s) { return Integer.decode(s); }
        }, new String[] {"0x1F", "-0X1f", "#ff", "010", "0", "-0", "+9", "0x80000000", "-0x80000000"});
        int[] values = {0, 1, -1, 255, -256, Integer.MAX_VALUE, Integer.MIN_VALUE, 123456789};
        for (int i = 0; i < values.length; i++) {
            int v = values[i];
            show("int " + v, Integer.toString(v) + " r2=" + Integer.toString(v, 2) + " r16=" + Integer.toString(v, 16)
                    + " r36=" + Integer.toString(v, 36) + " r99=" + Integer.toString(v, 99) + " hex="
                    + Integer.toHexString(v) + " oct=" + Integer.toOctalString(v) + " bin=" + Integer.toBinaryString(v));
            show("int bits " + v, Integer.bitCount(v) + " " + Integer.numberOfLeadingZeros(v) + " "
                    + Integer.numberOfTrailingZeros(v) + " " + Integer.highestOneBit(v) + " " + Integer.lowestOneBit(v)
                    + " " + Integer.reverse(v) + " " + Integer.reverseBytes(v) + " " + Integer.rotateLeft(v, 3) + " "
                    + Integer.rotateRight(v, 3) + " " + Integer.signum(v));
        }
        Integer a = new Integer(5);
        show("Integer compareTo", a.compareTo(4) + " " + a.compareTo(5) + " " + a.compareTo(6)
                + " " + new Integer(Integer.MIN_VALUE).compareTo(Integer.MAX_VALUE));
        show("Integer equals", a.equals(5) + " " + a.equals(new Integer(5)) + " " + a.equals(5L) + " " + a.equals(null));
        show("Integer hashCode", a.hashCode() + " " + new Integer(-7).hashCode());
        show("Integer value methods", a.byteValue() + " " + a.shortValue() + " " + a.longValue() + " "
                + a.floatValue() + " " + a.doubleValue() + " " + new Integer(300).byteValue());
    }

    static void longs() {
        show("Long MIN/MAX", Long.MIN_VALUE + " " + Long.MAX_VALUE);
        tryParse("parseLong", new Parse() {
            public Object parse(String s) { return Long.parseLong(s); }
        }, new String[] {"0", "-9223372036854775808", "9223372036854775807", "9223372036854775808", "1L", "",
                "--1", null});
        tryParse("parseLong radix 16", new Parse() {
            public Object parse(String s) { return Long.parseLong(s, 16); }
        }, new String[] {"7fffffffffffffff", "-8000000000000000", "8000000000000000"});
        tryParse("Long.valueOf", new Parse() {
            public Object parse(String s) { return Long.valueOf(s); }
        }, new String[] {"12345678901", "z"});
        tryParse("Long.decode", new Parse() {
            public Object parse(String s) { return Long.decode(s); }
        }, new String[] {"0x7fffffffffffffff", "-#8000000000000000", "0777"});
        long[] values = {0L, -1L, 4294967296L, Long.MIN_VALUE, Long.MAX_VALUE, -123456789012345L};
        for (int i = 0; i < values.length; i++) {
            long v = values[i];
            show("long " + v, Long.toString(v, 7) + " hex=" + Long.toHexString(v) + " oct=" + Long.toOctalString(v)
                    + " bin=" + Long.toBinaryString(v) + " bits=" + Long.bitCount(v) + " nlz="
                    + Long.numberOfLeadingZeros(v) + " ntz=" + Long.numberOfTrailingZeros(v) + " sig=" + Long.signum(v)
                    + " hash=" + new Long(v).hashCode());
        }
        show("Long compareTo", new Long(3).compareTo(4L) + " " + new Long(Long.MAX_VALUE).compareTo(Long.MIN_VALUE));
        show("Long equals", new Long(3).equals(3L) + " " + new Long(3).equals(3));
    }

    static void shortsAndBytes() {
        show("Short MIN/MAX", Short.MIN_VALUE + " " + Short.MAX_VALUE);
        show("Byte MIN/MAX", Byte.MIN_VALUE + " " + Byte.MAX_VALUE);
        tryParse("parseShort", new Parse() {
            public Object parse(String s) { return Short.parseShort(s); }
        }, new String[] {"-32768", "32767", "32768", "x", ""});
        tryParse("parseShort radix 16", new Parse() {
            public Object parse(String s) { return Short.parseShort(s, 16); }
        }, new String[] {"7fff", "-8000", "8000"});
        tryParse("Short.valueOf", new Parse() {
            public Object parse(String s) { return Short.valueOf(s); }
        }, new String[] {"12"});
        tryParse("parseByte", new Parse() {
            public Object parse(String s) { return Byte.parseByte(s); }
        }, new String[] {"-128", "127", "128", "-129", "1.0"});
        tryParse("parseByte radix 2", new Parse() {
            public Object parse(String s) { return Byte.parseByte(s, 2); }
        }, new String[] {"1111111", "-10000000", "10000000"});
        tryParse("Byte.valueOf", new Parse() {
            public Object parse(String s) { return Byte.valueOf(s); }
        }, new String[] {"-5"});
        tryParse("Short.decode", new Parse() {
            public Object parse(String s) { return Short.decode(s); }
        }, new String[] {"0x7fff", "0x8000"});
        tryParse("Byte.decode", new Parse() {
            public Object parse(String s) { return Byte.decode(s); }
        }, new String[] {"-0x80", "0200"});
        Short s = Short.valueOf((short) -9);
        Byte b = Byte.valueOf((byte) 100);
        show("Short", s + " " + s.hashCode() + " " + s.compareTo((short) -10) + " " + s.equals((short) -9) + " "
                + s.intValue() + " " + Short.toString((short) 7) + " " + Short.reverseBytes((short) 0x1234));
        show("Byte", b + " " + b.hashCode() + " " + b.compareTo((byte) 101) + " " + b.equals((byte) 100) + " "
                + b.equals(100) + " " + Byte.toString((byte) -1));
    }

    static void characters() {
        show("Character MIN/MAX", (int) Character.MIN_VALUE + " " + (int) Character.MAX_VALUE + " "
                + Character.MIN_RADIX + " " + Character.MAX_RADIX);
        char[] samples = {'a', 'Z', '5', ' ', '\t', '_', '$', '\u00e9', '\u00c9', '\u0000', '\u4e16', '-', '\u0660'};
        for (int i = 0; i < samples.length; i++) {
            char c = samples[i];
            show("char " + (int) c, Character.isDigit(c) + " " + Character.isLetter(c) + " "
                    + Character.isLetterOrDigit(c) + " " + Character.isLowerCase(c) + " " + Character.isUpperCase(c)
                    + " " + Character.isWhitespace(c) + " " + Character.isSpaceChar(c) + " "
                    + Character.isJavaIdentifierStart(c) + " " + Character.isJavaIdentifierPart(c) + " "
                    + Character.isISOControl(c) + " " + (int) Character.toUpperCase(c) + " "
                    + (int) Character.toLowerCase(c) + " " + Character.getType(c) + " " + Character.digit(c, 16)
                    + " " + Character.getNumericValue(c));
        }
        show("forDigit", Character.forDigit(11, 16) + " " + Character.forDigit(5, 10) + " "
                + (int) Character.forDigit(10, 10) + " " + Character.forDigit(35, 36));
        show("digit", Character.digit('z', 36) + " " + Character.digit('9', 8) + " " + Character.digit('A', 11));
        Character c = Character.valueOf('q');
        show("Character", c + " " + c.charValue() + " " + c.hashCode() + " " + c.compareTo('a') + " "
                + c.equals('q') + " " + c.equals("q") + " " + Character.toString('w'));
        show("Character reverseBytes", (int) Character.reverseBytes('\u1234'));
    }

    static void booleans() {
        show("Boolean constants", Boolean.TRUE + " " + Boolean.FALSE);
        show("parseBoolean", Boolean.parseBoolean("true") + " " + Boolean.parseBoolean("TrUe") + " "
                + Boolean.parseBoolean("yes") + " " + Boolean.parseBoolean(null));
        show("Boolean.valueOf", Boolean.valueOf("TRUE") + " " + Boolean.valueOf(false) + " "
                + (Boolean.valueOf(true) == Boolean.TRUE) + " " + (Boolean.valueOf("false") == Boolean.FALSE));
        show("Boolean.toString", Boolean.toString(true) + " " + Boolean.TRUE.toString());
        show("Boolean hashCode", Boolean.TRUE.hashCode() + " " + Boolean.FALSE.hashCode());
        show("Boolean compareTo", Boolean.TRUE.compareTo(false) + " " + Boolean.FALSE.compareTo(true) + " "
                + Boolean.TRUE.compareTo(true));
        show("Boolean equals", Boolean.TRUE.equals(new Boolean(true)) + " " + new Boolean("tRUE").booleanValue());
        show("getBoolean", Boolean.getBoolean("no.such.property.here"));
    }

    static void floatsAndDoubles() {
        show("Float MIN/MAX", Float.MIN_VALUE + " " + Float.MAX_VALUE + " " + Float.MIN_NORMAL);
        show("Double MIN/MAX", Double.MIN_VALUE + " " + Double.MAX_VALUE + " " + Double.MIN_NORMAL);
        tryParse("parseFloat", new Parse() {
            public Object parse(String s) { return Float.parseFloat(s); }
        }, new String[] {"1.5", "-0", "  3.25f ", "1e40", "1e-50", "NaN", "-Infinity", ".5", "5.", "abc", "",
                "1..2"});
        tryParse("parseDouble", new Parse() {
            public Object parse(String s) { return Double.parseDouble(s); }
        }, new String[] {"2.5", "1e308", "1e309", "4.9e-324", "2e-324", "+7d", "Infinity", "1e", "e1"});
        tryParse("Double.valueOf", new Parse() {
            public Object parse(String s) { return Double.valueOf(s); }
        }, new String[] {"0.1", "x"});
        show("Float bits", Integer.toHexString(Float.floatToIntBits(1.0f)) + " "
                + Integer.toHexString(Float.floatToIntBits(-0.0f)) + " " + Float.intBitsToFloat(0x40490fdb) + " "
                + Integer.toHexString(Float.floatToIntBits(Float.NaN)));
        show("Double bits", Long.toHexString(Double.doubleToLongBits(1.0)) + " "
                + Long.toHexString(Double.doubleToLongBits(-2.5)) + " " + Double.longBitsToDouble(0x400921fb54442d18L));
        Float f = Float.valueOf(2.5f);
        Double d = Double.valueOf(-0.0);
        show("Float", f + " " + f.hashCode() + " " + f.intValue() + " " + f.longValue() + " " + f.doubleValue() + " "
                + f.isNaN() + " " + f.isInfinite());
        show("Double", d + " " + d.hashCode() + " " + d.intValue() + " " + d.floatValue() + " " + d.isNaN());
        show("Float compareTo", f.compareTo(2.5f) + " " + new Float(0.0f).compareTo(-0.0f) + " "
                + new Float(Float.NaN).compareTo(Float.POSITIVE_INFINITY) + " " + Float.compare(1f, 2f));
        show("Double compareTo", new Double(0.0).compareTo(-0.0) + " " + new Double(Double.NaN).compareTo(Double.NaN)
                + " " + Double.compare(3.0, 2.0) + " " + Double.compare(Double.NaN, 1.0));
        show("NaN equals", new Double(Double.NaN).equals(Double.NaN) + " " + (Double.NaN == Double.NaN) + " "
                + new Double(0.0).equals(-0.0) + " " + (0.0 == -0.0) + " " + new Float(Float.NaN).equals(Float.NaN));
        show("isNaN/isInfinite", Double.isNaN(0.0 / 0.0) + " " + Double.isInfinite(-1 / 0.0) + " "
                + Float.isInfinite(Float.MAX_VALUE) + " " + Float.isNaN(1f));
        show("Double.toString", Double.toString(100.0) + " " + Double.toString(1e-3) + " " + Double.toString(9.99e-4)
                + " " + Double.toString(1e7) + " " + Double.toString(9999999.0) + " " + Double.toString(-1.0E-10));
        show("Float.toString", Float.toString(100.0f) + " " + Float.toString(1e-3f) + " " + Float.toString(1e7f)
                + " " + Float.toString(9999999.0f) + " " + Float.toString(-3.0e-10f));
        show("Float/Double toHexString", Double.toHexString(1.0) + " " + Double.toHexString(-0.1) + " "
                + Double.toHexString(Double.MIN_VALUE) + " " + Float.toHexString(3.0f) + " " + Double.toHexString(0.0));
        show("toHexString edges", Double.toHexString(-Double.MAX_VALUE) + " " + Double.toHexString(Double.MIN_NORMAL)
                + " " + Double.toHexString(Double.NaN) + " " + Double.toHexString(-0.0) + " "
                + Double.toHexString(Double.NEGATIVE_INFINITY) + " " + Float.toHexString(Float.MIN_VALUE) + " "
                + Float.toHexString(-1e-40f) + " " + Float.toHexString(Float.MIN_NORMAL) + " "
                + Float.toHexString(Float.MAX_VALUE) + " " + Float.toHexString(0.1f) + " " + Double.toHexString(1e-310));
    }

    static Integer boxedSum(Integer a, Integer b) {
        return a + b;
    }

    static void boxing() {
        int same = 0;
        for (int i = -128; i <= 127; i++) {
            Integer x = Integer.valueOf(i);
            Integer y = Integer.valueOf(i);
            if (x == y) {
                same++;
            }
        }
        show("Integer cache -128..127 identical", same);
        Integer big1 = 1000;
        Integer big2 = 1000;
        show("Integer 1000 equals", big1.equals(big2));
        Integer boxedA = 127;
        Integer boxedB = 127;
        show("boxed 127 ==", boxedA == boxedB);
        show("Short/Byte/Character/Long cache", (Short.valueOf((short) 5) == Short.valueOf((short) 5)) + " "
                + (Byte.valueOf((byte) -5) == Byte.valueOf((byte) -5)) + " "
                + (Character.valueOf('a') == Character.valueOf('a')) + " " + (Long.valueOf(-3) == Long.valueOf(-3)));
        Integer a = 40;
        int b = a + 2;
        Integer c = a * 2;
        c++;
        a += 10;
        show("arithmetic", b + " " + c + " " + a + " " + (a > b) + " " + (a == 50) + " " + boxedSum(3, 4));
        Long l = 5L;
        double mixed = l * 1.5 + a;
        show("mixed", mixed);
        Character ch = 'x';
        ch++;
        int code = ch;
        show("char boxing", ch + " " + code);
        Boolean flag = !Boolean.FALSE;
        show("boolean boxing", flag && true);
        Object o = 3.5f;
        show("object boxing", o.getClass().getName() + " " + o);
        Object[] boxes = {1, 2L, 3.0, 4.0f, (short) 5, (byte) 6, '7', true};
        StringBuilder names = new StringBuilder();
        for (int i = 0; i < boxes.length; i++) {
            names.append(boxes[i].getClass().getName()).append('=').append(boxes[i]).append(' ');
        }
        show("boxed kinds", names);
        Number n = 7;
        show("Number", n.doubleValue() + " " + (n instanceof Integer));
        Integer none = null;
        try {
            int bad = none;
            show("unboxing null", bad);
        } catch (NullPointerException e) {
            show("unboxing null", "NullPointerException");
        }
        Integer t = true ? 1 : null;
        show("conditional", t);
    }

    static void collections() {
        List<Integer> list = new ArrayList<Integer>();
        for (int i = 0; i < 10; i++) {
            list.add(i * i - 20);
        }
        int sum = 0;
        for (int v : list) {
            sum += v;
        }
        show("list", list + " sum=" + sum);
        list.remove(Integer.valueOf(-4));
        list.remove(0);
        show("list removes", list + " " + list.contains(61) + " " + list.indexOf(16));
        TreeMap<Character, Integer> counts = new TreeMap<Character, Integer>();
        String text = "mississippi river";
        for (int i = 0; i < text.length(); i++) {
            Character key = text.charAt(i);
            Integer old = counts.get(key);
            counts.put(key, old == null ? 1 : old + 1);
        }
        show("counts", counts);
        TreeMap<Long, Double> squares = new TreeMap<Long, Double>();
        for (long k = 3; k >= -3; k--) {
            squares.put(k, k * 0.5);
        }
        show("long keys", squares);
    }

    public static void main(String[] args) {
        integers();
        longs();
        shortsAndBytes();
        characters();
        booleans();
        floatsAndDoubles();
        boxing();
        collections();
    }
}
