import java.math.BigDecimal;
import java.math.BigInteger;
import java.math.RoundingMode;
import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.text.FieldPosition;
import java.text.NumberFormat;
import java.text.ParsePosition;
import java.util.Locale;

/**
 * DecimalFormat and NumberFormat output: a table of patterns against values, the canonical
 * pattern text, bad patterns, rounding modes at ties and near ties, digit limits, scientific
 * notation, symbols, and the standard formats of the root and English locales.
 */
public class DecimalFormats {
    static final DecimalFormatSymbols US = DecimalFormatSymbols.getInstance(Locale.US);

    /** Text with the characters outside printable ASCII written as \\uXXXX. */
    static String esc(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 32 || c > 126) {
                b.append("\\u").append(Integer.toHexString(0x10000 | c).substring(1));
            } else {
                b.append(c);
            }
        }
        return b.toString();
    }

    static final String[] PATTERNS = {
        "#,##0.###", "0.00", "#", "0", "#.##", "000000", "#,##,###", "0,0,0,0", ".00", "#.", "0.0#####",
        "#,##0.00;(#,##0.00)", "'#'0.0", "0 'files'", "x''0''y", "0%", "#,##0.0\u2030", "\u00a4#,##0.00",
        "\u00a4\u00a4 #,##0.00", "#,##0.00 \u00a4", "-0.0", "0.0-;0.0+", "0.00E0", "00.###E0", "##0.##E0",
        "#E0", "##E0", "0.###E00", "#,##0E0", "0.0E0%", "0.0E0;(0.0E0)", "#,##0.0#;-#,##0.0# 'neg'",
    };

    static final double[] VALUES = {
        0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.005, 0.015, 12.345, -1234.5678, 1234567.891,
        0.000123456, 123456789.0, 1e-7, 3.14159265358979, 99.995, 0.1, 0.7, 1e15, 1e16, 1.7976931348623157E308,
        4.9E-324, 2.2250738585072014E-308, Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY,
    };

    static final long[] LONGS = { 0, 7, -7, 1234567, Long.MAX_VALUE, Long.MIN_VALUE, Integer.MIN_VALUE };

    public static void main(String[] args) {
        patternTable();
        canonicalPatterns();
        badPatterns();
        roundingModes();
        digitLimits();
        scientific();
        affixesAndSymbols();
        multiplierAndGrouping();
        standardFormats();
        currencies();
        objectsAndIdentity();
        bigNumbers();
    }

    /**
     * BigDecimal and BigInteger are formatted from their exact digits with the limits as set,
     * and parsed to BigDecimal (keeping the scale of the text) when setParseBigDecimal is on.
     */
    static void bigNumbers() {
        String[] patterns = { "#,##0.00", "0.###E0", "0.00\u2030", "#,##0.###;(#)" };
        Object[] values = {
            new BigDecimal("12345678901234567890.125"), new BigDecimal("-0.001"), new BigDecimal("0.005"),
            new BigDecimal("0.015"), new BigDecimal("-2.675"), new BigDecimal("1E+30"), new BigDecimal("0.000"),
            new BigDecimal("0.0012345"), new BigInteger("-123456789012345678901234567890"),
        };
        for (int i = 0; i < patterns.length; i++) {
            DecimalFormat f = new DecimalFormat(patterns[i], US);
            StringBuilder line = new StringBuilder(esc(patterns[i])).append(':');
            for (int j = 0; j < values.length; j++) {
                line.append(' ').append(esc(f.format(values[j])));
            }
            System.out.println(line);
        }
        DecimalFormat wide = new DecimalFormat("0.#", US);
        wide.setMaximumFractionDigits(400);
        wide.setRoundingMode(RoundingMode.HALF_UP);
        System.out.println("wide: " + wide.format(new BigDecimal("1E-350")).length() + " "
            + wide.format(new BigDecimal("0.1000000000000000000000000000007")));
        wide.setMaximumFractionDigits(2);
        System.out.println("HALF_UP: " + wide.format(new BigDecimal("2.675")) + " " + wide.format(new BigDecimal("-2.665")));

        DecimalFormat f = new DecimalFormat("#,##0.###", US);
        DecimalFormat other = (DecimalFormat) f.clone();
        System.out.print("parseBigDecimal " + f.isParseBigDecimal());
        f.setParseBigDecimal(true);
        System.out.println(" " + f.isParseBigDecimal() + " equal " + f.equals(other));
        String[] texts = { "1,234.500", "0.000", "-0", "-0.000", "1.5E3", "1E-3", "12345678901234567890.123456789",
            "007.10", "1E400", "\u221e", "-\u221e", "NaN", "abc" };
        for (int i = 0; i < texts.length; i++) {
            ParsePosition pos = new ParsePosition(0);
            Object result = f.parse(texts[i], pos);
            String type = result == null ? "null" : result.getClass().getName();
            String scale = result instanceof BigDecimal ? " scale " + ((BigDecimal) result).scale() : "";
            System.out.println("parse " + esc(texts[i]) + " -> " + result + " " + type + scale + " at " + pos.getIndex());
        }
        f.setParseIntegerOnly(true);
        System.out.println("integer only: " + f.parse("12.5", new ParsePosition(0)) + " " + f.parse("-0.5", new ParsePosition(0)));
        // A quotient by the multiplier that does not end keeps the scale of the text.
        DecimalFormat m = new DecimalFormat("0.##", US);
        m.setParseBigDecimal(true);
        int[] multipliers = { 100, 3, -4 };
        String[] inputs = { "2", "12.5", "1.00", "-2", "0.5" };
        for (int i = 0; i < multipliers.length; i++) {
            m.setMultiplier(multipliers[i]);
            StringBuilder line = new StringBuilder("multiplier " + multipliers[i] + ":");
            for (int j = 0; j < inputs.length; j++) {
                line.append(' ').append(m.parse(inputs[j], new ParsePosition(0)));
            }
            System.out.println(line);
        }
        m.setMultiplier(3);
        m.setRoundingMode(RoundingMode.UP);
        System.out.println("UP: " + m.parse("1", new ParsePosition(0)));
    }

    static void patternTable() {
        System.out.println("== patterns x values");
        for (String pattern : PATTERNS) {
            DecimalFormat f = new DecimalFormat(pattern, US);
            StringBuilder line = new StringBuilder(esc(pattern)).append(" :");
            for (double v : VALUES) {
                line.append(' ').append(esc(f.format(v)));
            }
            line.append(" | longs:");
            for (long v : LONGS) {
                line.append(' ').append(esc(f.format(v)));
            }
            System.out.println(line);
        }
    }

    static void canonicalPatterns() {
        System.out.println("== toPattern and settings");
        String[] patterns = {
            "#,##0.###", "#", "0", "##0", "###", "#,##,###", "0,0,0,0", ",##0", "#,#,##0", "0.00", "#.#", "#.",
            ".0", ".#", "#.0#", "0.00#", "00.###E0", "##0.##E0", "0E0", "#E0", "##E0", "#,##0E0", "0,000.0E0",
            "#E0.0", "0;-0", "0;0", "0;a0b", "0;-#", "0;'-'0", "0;-0%", "0%;0%", "a%0b;c0", "'#'0", "'a''b'0",
            "''0''", "'##'0", "'#'''0", "'a''#'0", "0'''#'", "0.0'.'", "0 'E'", "0\u2030", "\u00a4#,##0.00",
            "\u00a4\u00a4\u00a4 0", "x#,##0.0#y;z#y", "0x0y", "0;x0y0", "#a#", "a", " 0 ", "\uFFFE0",
        };
        for (String pattern : patterns) {
            DecimalFormat f = new DecimalFormat(pattern, US);
            System.out.println(esc(pattern) + " => " + esc(f.toPattern()) + " [" + f.getMinimumIntegerDigits() + ","
                + f.getMaximumIntegerDigits() + "," + f.getMinimumFractionDigits() + "," + f.getMaximumFractionDigits()
                + "] g=" + f.getGroupingSize() + (f.isGroupingUsed() ? "+" : "-") + " m=" + f.getMultiplier()
                + " dsa=" + f.isDecimalSeparatorAlwaysShown() + " affixes=" + esc(f.getPositivePrefix()) + "|"
                + esc(f.getPositiveSuffix()) + "|" + esc(f.getNegativePrefix()) + "|" + esc(f.getNegativeSuffix()));
        }
        DecimalFormat f = new DecimalFormat("0", US);
        String[] literals = { "a-b", "a'b", "#", "E", "x;y", "%", "plain" };
        for (String literal : literals) {
            f.setPositivePrefix(literal);
            System.out.println("setPositivePrefix(" + literal + ") => " + f.toPattern());
        }
        f.setNegativePrefix("-%");
        System.out.println("setNegativePrefix(-%) => " + f.toPattern());
        f = new DecimalFormat("#,##0.00", US);
        f.setGroupingSize(0);
        System.out.println("grouping size 0 => " + f.toPattern() + " " + f.format(12345.678));
        f = new DecimalFormat("#,##0.00", US);
        f.setGroupingUsed(false);
        System.out.println("grouping off => " + f.toPattern() + " " + f.format(12345.678));
        f = new DecimalFormat("0.00", US);
        f.setGroupingSize(2);
        f.setGroupingUsed(true);
        System.out.println("grouping 2 => " + f.toPattern() + " " + f.format(12345.678));
        f = new DecimalFormat("0.0", US);
        f.setDecimalSeparatorAlwaysShown(true);
        f.setMaximumFractionDigits(0);
        System.out.println("separator shown => " + f.toPattern() + " " + f.format(12.5));
    }

    static void badPatterns() {
        System.out.println("== bad patterns");
        String[] patterns = {
            "#,##0,", "0#", "#0#", "0.0.0", "0.0#0", "0E", "0E#", "0E+0", "0E-0", "0E00#", "0.0E0.0", "E0",
            "0,.0", "0.,0", "#,##0.0#,#", ";", "a;b", "0;0;0", "0;a;", "'", "'abc", "0'", "0'a", "0%%",
            "%0\u2030", "0;%%0", "0.000E0.", "0E0.E0",
        };
        for (String pattern : patterns) {
            try {
                new DecimalFormat(pattern, US);
                System.out.println(esc(pattern) + " accepted");
            } catch (IllegalArgumentException e) {
                System.out.println(esc(pattern) + " -> " + esc(e.getMessage()));
            }
        }
        try {
            new DecimalFormat(null, US);
        } catch (NullPointerException e) {
            System.out.println("null pattern -> NullPointerException");
        }
        DecimalFormat f = new DecimalFormat("0.0#", US);
        try {
            f.applyPattern("0.0.0");
        } catch (IllegalArgumentException e) {
            System.out.println("failed applyPattern leaves " + f.toPattern());
        }
        String[] sizes = { "-1", "128", "127" };
        for (String size : sizes) {
            try {
                f.setGroupingSize(Integer.parseInt(size));
                System.out.println("grouping size " + size + " -> " + f.getGroupingSize());
            } catch (IllegalArgumentException e) {
                System.out.println("grouping size " + size + " -> " + e.getMessage());
            }
        }
    }

    static void roundingModes() {
        System.out.println("== rounding modes");
        double[] ties = { 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.125, 0.375, 0.15, 0.25, 0.35, 0.45, 1.005, 1.015,
            1.025, 2.675, 0.0005, 0.0015, 0.0025, 0.00005, 5e-8, 0.00004, 0.0004, -0.00004, 8.5, 9.5 };
        String[] patterns = { "0", "0.0", "0.00", "0.000" };
        for (RoundingMode mode : RoundingMode.values()) {
            if (mode == RoundingMode.UNNECESSARY) {
                continue;
            }
            for (String pattern : patterns) {
                DecimalFormat f = new DecimalFormat(pattern, US);
                f.setRoundingMode(mode);
                StringBuilder line = new StringBuilder(mode + " " + pattern + ":");
                for (double v : ties) {
                    line.append(' ').append(f.format(v));
                }
                System.out.println(line);
            }
        }
        // Near ties: the exact binary value decides where the digits show a tie.
        double[] near = { 0.1 + 0.2, 1.0000000000000002, 0.9999999999999999, 2.0000000000000004,
            1.4999999999999998, 1.5000000000000002, 0.30000000000000004, 100.49999999999999, 4.35, 4.45, 1e-5 };
        for (RoundingMode mode : new RoundingMode[] { RoundingMode.HALF_EVEN, RoundingMode.HALF_UP,
                RoundingMode.UP, RoundingMode.DOWN, RoundingMode.CEILING, RoundingMode.FLOOR }) {
            DecimalFormat f = new DecimalFormat("0.0", US);
            f.setRoundingMode(mode);
            StringBuilder line = new StringBuilder("near " + mode + ":");
            for (double v : near) {
                line.append(' ').append(f.format(v)).append('/').append(f.format(-v));
            }
            System.out.println(line);
        }
        // Scientific notation rounds to significant digits; whole numbers take ties upwards.
        Object[] sci = { 405.0, 415.0, Long.valueOf(405), Long.valueOf(415), 0.125, 12.5, 2.5, 3.5, 40.5, 405.5,
            2.5e15, 2.5e19, 1.125 };
        for (RoundingMode mode : new RoundingMode[] { RoundingMode.HALF_EVEN, RoundingMode.HALF_UP,
                RoundingMode.HALF_DOWN }) {
            for (String pattern : new String[] { "0E0", "0.0E0", "0.00E0" }) {
                DecimalFormat f = new DecimalFormat(pattern, US);
                f.setRoundingMode(mode);
                StringBuilder line = new StringBuilder("sci " + mode + " " + pattern + ":");
                for (Object v : sci) {
                    line.append(' ').append(f.format(v));
                }
                System.out.println(line);
            }
        }
        DecimalFormat exact = new DecimalFormat("0.000", US);
        exact.setRoundingMode(RoundingMode.UNNECESSARY);
        for (double v : new double[] { 1.5, 1.25, 0.1, 1.0001, 2.0 }) {
            try {
                System.out.println("UNNECESSARY " + v + " -> " + exact.format(v));
            } catch (ArithmeticException e) {
                System.out.println("UNNECESSARY " + v + " -> " + e.getMessage());
            }
        }
        try {
            exact.setRoundingMode(null);
        } catch (NullPointerException e) {
            System.out.println("null rounding mode -> NullPointerException, still " + exact.getRoundingMode());
        }
        System.out.println("valueOf(6) " + RoundingMode.valueOf(6) + " valueOf(0) " + RoundingMode.valueOf(0));
        try {
            RoundingMode.valueOf(8);
        } catch (IllegalArgumentException e) {
            System.out.println("valueOf(8) -> " + e.getMessage());
        }
    }

    static void digitLimits() {
        System.out.println("== digit limits");
        DecimalFormat f = new DecimalFormat("0.00", US);
        f.setMaximumIntegerDigits(2);
        System.out.println("maxInt 2: " + f.format(12345.678) + " " + f.format(12345L) + " " + f.toPattern());
        f.setMaximumIntegerDigits(0);
        System.out.println("maxInt 0: " + f.format(12345.678) + " " + f.format(0.5) + " " + f.toPattern());
        f = new DecimalFormat("0", US);
        f.setMinimumIntegerDigits(-5);
        System.out.println("minInt -5 -> " + f.getMinimumIntegerDigits());
        f.setMaximumIntegerDigits(-5);
        System.out.println("maxInt -5 -> " + f.getMaximumIntegerDigits() + "/" + f.getMinimumIntegerDigits());
        f = new DecimalFormat("0", US);
        f.setMinimumIntegerDigits(500);
        System.out.println("minInt 500 -> " + f.getMinimumIntegerDigits() + "/" + f.getMaximumIntegerDigits() + " long "
            + f.format(1L).length() + " double " + f.format(1.0).length());
        f = new DecimalFormat("0", US);
        f.setMaximumFractionDigits(400);
        System.out.println("maxFrac 400 -> " + f.getMaximumFractionDigits() + " " + f.format(Math.PI) + " "
            + f.format(Double.MIN_VALUE).length());
        f.setMinimumFractionDigits(400);
        System.out.println("minFrac 400 -> " + f.format(1.5).length());
        f.setMaximumFractionDigits(2);
        System.out.println("maxFrac 2 after -> " + f.getMinimumFractionDigits() + "/" + f.getMaximumFractionDigits());
        f.setMinimumFractionDigits(5);
        System.out.println("minFrac 5 after -> " + f.getMinimumFractionDigits() + "/" + f.getMaximumFractionDigits());
        f = new DecimalFormat("#,##0.00#", US);
        f.setMinimumIntegerDigits(4);
        f.setMaximumIntegerDigits(3);
        System.out.println("min 4 then max 3 -> " + f.getMinimumIntegerDigits() + "/" + f.getMaximumIntegerDigits() + " "
            + f.format(7.0) + " " + f.toPattern());
        // Shortest digits: a double prints as Double.toString gives it, padded with zeros.
        DecimalFormat wide = new DecimalFormat("#,##0.0##########################", US);
        double[] shortest = { 0.1, 1.0 / 3, 2.0 / 3, 1e22, 1e23, 123456789012345678.0, 9007199254740993.0, 0.3 };
        for (double v : shortest) {
            System.out.println("shortest " + v + " -> " + wide.format(v));
        }
    }

    static void scientific() {
        System.out.println("== scientific");
        String[] patterns = { "0.###E0", "00.###E0", "##0.#####E0", "##0.##E0", "#E0", "##E0", "###E0", "0E00",
            "#,##0E0", "0.00E0", "00E0", "0.0##E0" };
        double[] values = { 0.0, 1.0, 12345.0, 123456.0, 0.00012345, 1234.5678, -0.000123, 1e100, 1e-100,
            9.9999, 99999.0, Double.MIN_VALUE };
        for (String pattern : patterns) {
            DecimalFormat f = new DecimalFormat(pattern, US);
            StringBuilder line = new StringBuilder(pattern + ":");
            for (double v : values) {
                line.append(' ').append(f.format(v));
            }
            line.append(" | ").append(f.format(Long.MAX_VALUE)).append(' ').append(f.format(-42L));
            System.out.println(line);
        }
        DecimalFormat f = new DecimalFormat("0.0E0", US);
        f.setDecimalSeparatorAlwaysShown(true);
        f.setMaximumFractionDigits(0);
        f.setMinimumFractionDigits(0);
        System.out.println("always shown: " + f.format(123.0) + " " + f.toPattern());
        f = new DecimalFormat("##0.##E0", US);
        f.setMaximumIntegerDigits(5);
        System.out.println("maxInt 5: " + f.format(1234567.0) + " " + f.format(0.000012345) + " " + f.toPattern());
        f.setMinimumIntegerDigits(5);
        System.out.println("minInt 5: " + f.format(1234567.0) + " " + f.format(0.000012345) + " " + f.toPattern());
    }

    static void affixesAndSymbols() {
        System.out.println("== affixes and symbols");
        DecimalFormat f = new DecimalFormat("#,##0.00;(#,##0.00)", US);
        f.setPositivePrefix("+");
        f.setNegativeSuffix("-)");
        System.out.println(f.format(1234.5) + " " + f.format(-1234.5) + " " + f.toPattern() + " "
            + f.getPositivePrefix() + f.getNegativePrefix() + f.getPositiveSuffix() + f.getNegativeSuffix());
        DecimalFormatSymbols symbols = new DecimalFormatSymbols(Locale.US);
        symbols.setZeroDigit('a');
        symbols.setGroupingSeparator('.');
        symbols.setDecimalSeparator(',');
        symbols.setMinusSign('~');
        symbols.setPercent('p');
        symbols.setPerMill('m');
        symbols.setExponentSeparator("x10^");
        symbols.setNaN("nan");
        symbols.setInfinity("inf");
        symbols.setDigit('d');
        symbols.setPatternSeparator('|');
        f = new DecimalFormat("#,##0.00%", US);
        f.setDecimalFormatSymbols(symbols);
        System.out.println(f.format(-1234.5) + " " + f.format(Double.NaN) + " " + f.format(Double.NEGATIVE_INFINITY)
            + " " + f.toPattern() + " " + f.toLocalizedPattern());
        f.applyLocalizedPattern("d.dda,aad|(d.dda,aa)");
        System.out.println(f.format(-1234.5) + " " + f.toPattern() + " " + f.toLocalizedPattern());
        f.applyPattern("0.00E00\u2030");
        System.out.println(f.format(-0.0012345) + " " + esc(f.toPattern()) + " " + f.toLocalizedPattern());
        try {
            f.applyLocalizedPattern("0.00");
            System.out.println("localized 0.00 accepted: " + f.toPattern());
        } catch (IllegalArgumentException e) {
            System.out.println("localized 0.00 -> " + e.getMessage());
        }
        DecimalFormat copy = new DecimalFormat("0.0", US);
        DecimalFormatSymbols mine = copy.getDecimalFormatSymbols();
        mine.setDecimalSeparator(',');
        System.out.println("symbols are copied: " + copy.format(1.5));
        copy.setDecimalFormatSymbols(mine);
        System.out.println("until set: " + copy.format(1.5));
        // The currency sign stands for the symbols' currency, and the monetary decimal separator.
        DecimalFormatSymbols money = new DecimalFormatSymbols(Locale.US);
        money.setInternationalCurrencySymbol("EUR");
        money.setCurrencySymbol("EUR ");
        money.setMonetaryDecimalSeparator('*');
        DecimalFormat cur = new DecimalFormat("\u00a4#,##0.00;\u00a4\u00a4-#,##0.00", money);
        System.out.println(cur.format(1234.5) + " " + cur.format(-1234.5) + " " + esc(cur.toLocalizedPattern()));

        DecimalFormatSymbols root = DecimalFormatSymbols.getInstance(Locale.ROOT);
        DecimalFormatSymbols us = DecimalFormatSymbols.getInstance(Locale.US);
        DecimalFormatSymbols english = new DecimalFormatSymbols(Locale.ENGLISH);
        for (DecimalFormatSymbols s : new DecimalFormatSymbols[] { root, english, us, new DecimalFormatSymbols() }) {
            System.out.println("symbols " + s.getZeroDigit() + s.getGroupingSeparator() + s.getDecimalSeparator()
                + esc(String.valueOf(s.getPerMill())) + s.getPercent() + s.getDigit() + s.getPatternSeparator()
                + s.getMinusSign() + s.getExponentSeparator() + s.getMonetaryDecimalSeparator() + " "
                + esc(s.getInfinity()) + " " + s.getNaN() + " " + esc(s.getCurrencySymbol()) + " "
                + s.getInternationalCurrencySymbol());
        }
        System.out.println("equal symbols: " + us.equals(new DecimalFormatSymbols()) + " " + us.equals(root) + " "
            + us.equals(us.clone()) + " " + (us.hashCode() == new DecimalFormatSymbols(Locale.US).hashCode()));
        DecimalFormatSymbols changed = (DecimalFormatSymbols) us.clone();
        changed.setInternationalCurrencySymbol("QQQ");
        System.out.println("unknown code: " + changed.getInternationalCurrencySymbol() + " " + changed.getCurrencySymbol()
            + " " + us.equals(changed));
        try {
            changed.setExponentSeparator(null);
        } catch (NullPointerException e) {
            System.out.println("null exponent separator -> NullPointerException");
        }
        try {
            DecimalFormatSymbols.getInstance(null);
        } catch (NullPointerException e) {
            System.out.println("null locale -> NullPointerException");
        }
    }

    static void multiplierAndGrouping() {
        System.out.println("== multiplier and grouping");
        int[] multipliers = { 1, -1, 100, 1000, -3, 0, 1000000 };
        for (int m : multipliers) {
            DecimalFormat f = new DecimalFormat("#,##0.###", US);
            f.setMultiplier(m);
            System.out.println("x" + m + ": " + esc(f.format(5)) + " " + esc(f.format(-5.5)) + " " + esc(f.format(0.0))
                + " " + esc(f.format(-0.0)) + " " + esc(f.format(Long.MAX_VALUE)) + " " + esc(f.format(Long.MIN_VALUE))
                + " " + esc(f.format(Double.POSITIVE_INFINITY)) + " " + esc(f.format(1e300)) + " " + f.toPattern());
        }
        int[] sizes = { 0, 1, 2, 3, 4, 7 };
        for (int size : sizes) {
            DecimalFormat f = new DecimalFormat("#,##0.##", US);
            f.setGroupingSize(size);
            System.out.println("group " + size + ": " + f.format(1234567890.12) + " " + f.format(-12L) + " "
                + f.toPattern());
        }
    }

    static void standardFormats() {
        System.out.println("== standard formats");
        Locale[] locales = { Locale.ROOT, Locale.ENGLISH, Locale.US };
        double[] values = { 1234567.891, -1234.5, 0.256, -0.0, 2.5, 3.5 };
        for (Locale locale : locales) {
            NumberFormat[] formats = { NumberFormat.getInstance(locale), NumberFormat.getNumberInstance(locale),
                NumberFormat.getIntegerInstance(locale), NumberFormat.getCurrencyInstance(locale),
                NumberFormat.getPercentInstance(locale) };
            for (NumberFormat nf : formats) {
                DecimalFormat f = (DecimalFormat) nf;
                StringBuilder line = new StringBuilder("[" + locale + "] " + esc(f.toPattern()) + " "
                    + f.getMaximumFractionDigits() + " " + f.isParseIntegerOnly() + " " + f.getRoundingMode() + ":");
                for (double v : values) {
                    line.append(' ').append(esc(f.format(v)));
                }
                System.out.println(line);
            }
        }
        System.out.println("defaults " + NumberFormat.getInstance().format(-9876.54321) + " "
            + NumberFormat.getCurrencyInstance().format(1234.565) + " " + NumberFormat.getPercentInstance().format(0.125)
            + " " + NumberFormat.getIntegerInstance().format(-7.5) + " " + new DecimalFormat().toPattern());
        System.out.println("class " + NumberFormat.getInstance().getClass().getName());
    }

    static void currencies() {
        System.out.println("== currencies");
        Locale[] locales = { Locale.US, Locale.ENGLISH, Locale.ROOT, Locale.UK, new Locale("en", "AQ") };
        for (Locale locale : locales) {
            DecimalFormatSymbols s = new DecimalFormatSymbols(locale);
            NumberFormat f = NumberFormat.getCurrencyInstance(locale);
            System.out.println("[" + locale + "] " + s.getCurrency() + " " + esc(s.getCurrencySymbol()) + " "
                + s.getInternationalCurrencySymbol() + " " + f.getCurrency() + " " + f.getMinimumFractionDigits() + "/"
                + f.getMaximumFractionDigits() + " " + esc(f.format(-1234.567)));
        }
        java.util.Currency usd = java.util.Currency.getInstance(Locale.US);
        System.out.println("Currency of en_US " + usd + " " + esc(usd.getSymbol(Locale.ROOT)) + " "
            + esc(usd.getSymbol(Locale.ENGLISH)) + " " + esc(usd.getSymbol(Locale.UK)) + " "
            + java.util.Currency.getInstance(new Locale("en", "AQ")));
        for (Locale locale : new Locale[] { Locale.ENGLISH, new Locale("en", "XX") }) {
            try {
                java.util.Currency.getInstance(locale);
            } catch (IllegalArgumentException e) {
                System.out.println("Currency of " + locale + " -> " + e.getMessage());
            }
        }
        DecimalFormatSymbols s = new DecimalFormatSymbols(Locale.US);
        s.setCurrency(java.util.Currency.getInstance("EUR"));
        System.out.println("setCurrency " + esc(s.getCurrencySymbol()) + " " + s.getInternationalCurrencySymbol());
        s.setInternationalCurrencySymbol("GBP");
        System.out.println("setInternationalCurrencySymbol " + esc(s.getCurrencySymbol()) + " " + s.getCurrency());
        s.setInternationalCurrencySymbol("QQQ");
        System.out.println("unknown code " + esc(s.getCurrencySymbol()) + " " + s.getCurrency() + " "
            + s.getInternationalCurrencySymbol());
        try {
            s.setCurrency(null);
        } catch (NullPointerException e) {
            System.out.println("null currency -> NullPointerException");
        }
        DecimalFormat f = (DecimalFormat) NumberFormat.getCurrencyInstance(Locale.US);
        f.setCurrency(java.util.Currency.getInstance("JPY"));
        System.out.println("format currency " + esc(f.format(1234.567)) + " " + f.getMaximumFractionDigits() + " "
            + f.getCurrency() + " " + f.getDecimalFormatSymbols().getInternationalCurrencySymbol());
        DecimalFormat plain = new DecimalFormat("0.00", US);
        plain.setCurrency(java.util.Currency.getInstance("CAD"));
        System.out.println("plain format " + plain.format(1.5) + " " + plain.getCurrency());
        try {
            new java.text.ChoiceFormat("0#a").getCurrency();
        } catch (UnsupportedOperationException e) {
            System.out.println("ChoiceFormat has no currency");
        }
    }

    static void objectsAndIdentity() {
        System.out.println("== objects");
        DecimalFormat f = new DecimalFormat("#,##0.00", US);
        Object[] objects = { Integer.valueOf(-12345), Short.valueOf((short) 7), Byte.valueOf((byte) -3),
            Long.valueOf(Long.MIN_VALUE), Float.valueOf(1.1f), Double.valueOf(2.675),
            java.math.BigInteger.valueOf(Long.MAX_VALUE).negate(),
            new java.math.BigInteger(1, new byte[] { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) };
        for (Object o : objects) {
            System.out.println(o.getClass().getName() + " -> " + f.format(o));
        }
        DecimalFormat big = new DecimalFormat("0.###E0", US);
        System.out.println("big sci " + big.format(new java.math.BigInteger(-1, new byte[] { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 })));
        DecimalFormat percent = new DecimalFormat("#,##0%", US);
        System.out.println("big percent " + percent.format(new java.math.BigInteger(1, new byte[] { 127, -1, -1, -1, -1, -1, -1, -1, -1 })));
        String[] bad = { "text", null };
        for (String o : bad) {
            try {
                f.format(o);
            } catch (IllegalArgumentException e) {
                System.out.println("format(" + o + ") -> " + e.getMessage());
            }
        }
        StringBuffer buffer = new StringBuffer("total: ");
        FieldPosition pos = new FieldPosition(NumberFormat.INTEGER_FIELD);
        f.format(-1234567.891, buffer, pos);
        System.out.println(buffer + " integer at " + pos.getBeginIndex() + ".." + pos.getEndIndex());

        DecimalFormat a = new DecimalFormat("0.00", US);
        DecimalFormat b = new DecimalFormat("0.00", US);
        System.out.println("equal " + a.equals(b) + " same hash " + (a.hashCode() == b.hashCode()));
        b.setRoundingMode(RoundingMode.UP);
        System.out.println("rounding differs " + a.equals(b));
        DecimalFormat c = (DecimalFormat) a.clone();
        System.out.println("clone equal " + a.equals(c));
        c.setPositivePrefix("");
        System.out.println("literal prefix differs " + a.equals(c) + " " + c.toPattern());
        c = (DecimalFormat) a.clone();
        c.setMaximumFractionDigits(5);
        System.out.println("clone is separate " + a.format(1.23456) + " " + c.format(1.23456));
        System.out.println("equal to pattern copy " + new DecimalFormat("#,##0.###").equals(NumberFormat.getInstance()));
    }
}
