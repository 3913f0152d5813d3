package java.math;

/** The text forms of BigDecimal: scientific, engineering and plain. */
final class Text {
    private Text() {
    }

    /**
     * The digits of the unscaled value, with a point or an exponent: plain when the scale
     * is not negative and the adjusted exponent (-scale + digits - 1) is at least -6,
     * otherwise one digit (engineering: one to three, the exponent a multiple of three)
     * before the point and "E" with the signed adjusted exponent.
     */
    static String layout(BigDecimal v, boolean engineering) {
        int scale = v.scale();
        BigInteger u = v.unscaled();
        String digits = u.abs().toString();
        StringBuilder sb = new StringBuilder(digits.length() + 16);
        if (u.signum() < 0) {
            sb.append('-');
        }
        long adjusted = -(long) scale + (digits.length() - 1);
        if (scale >= 0 && adjusted >= -6) {
            appendPointed(sb, digits, scale);
            return sb.toString();
        }
        if (!engineering) {
            sb.append(digits.charAt(0));
            if (digits.length() > 1) {
                sb.append('.').append(digits, 1, digits.length());
            }
        } else {
            int before = (int) (adjusted % 3);
            if (before < 0) {
                before += 3;
            }
            adjusted -= before;
            before++;
            if (u.signum() == 0) {
                // A zero keeps its scale with one or two fraction zeros.
                if (before == 1) {
                    sb.append('0');
                } else {
                    sb.append(before == 2 ? "0.00" : "0.0");
                    adjusted += 3;
                }
            } else if (before >= digits.length()) {
                sb.append(digits);
                for (int i = digits.length(); i < before; i++) {
                    sb.append('0');
                }
            } else {
                sb.append(digits, 0, before).append('.').append(digits, before, digits.length());
            }
        }
        if (adjusted != 0) {
            sb.append('E');
            if (adjusted > 0) {
                sb.append('+');
            }
            sb.append(adjusted);
        }
        return sb.toString();
    }

    /** digits with a point scale places from the right, zeros added in front as needed. */
    private static void appendPointed(StringBuilder sb, String digits, int scale) {
        if (scale == 0) {
            sb.append(digits);
            return;
        }
        int point = digits.length() - scale;
        if (point > 0) {
            sb.append(digits, 0, point).append('.').append(digits, point, digits.length());
        } else {
            sb.append("0.");
            for (int i = point; i < 0; i++) {
                sb.append('0');
            }
            sb.append(digits);
        }
    }

    /** No exponent: zeros for a negative scale (none for zero itself). */
    static String plain(BigDecimal v) {
        int scale = v.scale();
        BigInteger u = v.unscaled();
        if (scale < 0) {
            if (u.signum() == 0) {
                return "0";
            }
            StringBuilder sb = new StringBuilder(u.toString());
            for (long i = scale; i < 0; i++) {
                sb.append('0');
            }
            return sb.toString();
        }
        String digits = u.abs().toString();
        StringBuilder sb = new StringBuilder(digits.length() + 3);
        if (u.signum() < 0) {
            sb.append('-');
        }
        appendPointed(sb, digits, scale);
        return sb.toString();
    }
}
