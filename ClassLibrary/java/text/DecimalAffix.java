package java.text;

/**
 * Prefixes and suffixes of a DecimalFormat in their pattern form: literal characters, with a
 * quote escaping what follows it. A quote followed by a quote is a literal quote; a quote
 * followed by one of the codes below stands for a symbol, written with the symbols in force
 * when the affix is expanded. Keeping this form lets the symbols change after the pattern was
 * applied, lets toPattern write the affix back, and tells formatToCharacterIterator where
 * the sign, percent and currency are.
 */
final class DecimalAffix {
    static final char QUOTE = '\'';
    static final char PERCENT = '%';
    static final char PER_MILLE = '\u2030';
    static final char MINUS = '-';
    static final char CURRENCY = '\u00a4';
    /** The international currency symbol, written as two currency signs in a pattern. */
    static final char INTERNATIONAL_CURRENCY = 'I';

    private DecimalAffix() {
    }

    /** The text the affix stands for with these symbols. */
    static String expand(String affix, DecimalFormatSymbols symbols) {
        if (affix.indexOf(QUOTE) < 0) {
            return affix;
        }
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < affix.length(); i++) {
            char c = affix.charAt(i);
            if (c == QUOTE) {
                text.append(symbolText(affix.charAt(++i), symbols));
            } else {
                text.append(c);
            }
        }
        return text.toString();
    }

    /** Reports where each symbol of the affix lands when the affix is written from start on. */
    static void recordFields(String affix, DecimalFormatSymbols symbols, int start, FieldRecorder recorder) {
        int at = start;
        for (int i = 0; i < affix.length(); i++) {
            char c = affix.charAt(i);
            if (c != QUOTE) {
                at++;
                continue;
            }
            char code = affix.charAt(++i);
            int length = symbolText(code, symbols).length();
            NumberFormat.Field field = fieldOf(code);
            if (field != null) {
                recorder.record(field, -1, at, at + length);
            }
            at += length;
        }
    }

    private static String symbolText(char code, DecimalFormatSymbols symbols) {
        switch (code) {
            case QUOTE:
                return "'";
            case PERCENT:
                return String.valueOf(symbols.getPercent());
            case PER_MILLE:
                return String.valueOf(symbols.getPerMill());
            case MINUS:
                return String.valueOf(symbols.getMinusSign());
            case CURRENCY:
                return symbols.getCurrencySymbol();
            default:
                return symbols.getInternationalCurrencySymbol();
        }
    }

    private static NumberFormat.Field fieldOf(char code) {
        switch (code) {
            case PERCENT:
                return NumberFormat.Field.PERCENT;
            case PER_MILLE:
                return NumberFormat.Field.PERMILLE;
            case MINUS:
                return NumberFormat.Field.SIGN;
            case CURRENCY:
            case INTERNATIONAL_CURRENCY:
                return NumberFormat.Field.CURRENCY;
            default:
                return null;
        }
    }

    /**
     * Writes an affix in its pattern form back as pattern text: each run of literal characters
     * between quotes and symbols is quoted when it holds a character the pattern syntax
     * reserves, a literal quote is doubled, and each symbol is written as its pattern
     * character.
     */
    static void appendPattern(StringBuffer out, String affix, boolean localized, DecimalFormatSymbols symbols) {
        int runStart = 0;
        for (int i = 0; i < affix.length(); i++) {
            if (affix.charAt(i) != QUOTE) {
                continue;
            }
            appendLiteral(out, affix.substring(runStart, i), localized, symbols);
            char code = affix.charAt(++i);
            switch (code) {
                case QUOTE:
                    out.append("''");
                    break;
                case PERCENT:
                    out.append(localized ? symbols.getPercent() : PERCENT);
                    break;
                case PER_MILLE:
                    out.append(localized ? symbols.getPerMill() : PER_MILLE);
                    break;
                case MINUS:
                    out.append(localized ? symbols.getMinusSign() : MINUS);
                    break;
                case CURRENCY:
                    out.append(CURRENCY);
                    break;
                default:
                    out.append(CURRENCY).append(CURRENCY);
                    break;
            }
            runStart = i + 1;
        }
        appendLiteral(out, affix.substring(runStart), localized, symbols);
    }

    /** Writes literal text as pattern text: quoted when it holds a reserved character. */
    static void appendLiteral(StringBuffer out, String text, boolean localized, DecimalFormatSymbols symbols) {
        boolean quote = false;
        for (int i = 0; i < text.length() && !quote; i++) {
            quote = isReserved(text.charAt(i), localized, symbols);
        }
        if (quote) {
            out.append(QUOTE);
        }
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            out.append(c);
            if (c == QUOTE) {
                out.append(QUOTE);
            }
        }
        if (quote) {
            out.append(QUOTE);
        }
    }

    private static boolean isReserved(char c, boolean localized, DecimalFormatSymbols symbols) {
        if (c == CURRENCY) {
            return true;
        }
        if (localized) {
            return c == symbols.getZeroDigit() || c == symbols.getGroupingSeparator()
                || c == symbols.getDecimalSeparator() || c == symbols.getPercent() || c == symbols.getPerMill()
                || c == symbols.getDigit() || c == symbols.getPatternSeparator() || c == symbols.getMinusSign();
        }
        return c == '0' || c == ',' || c == '.' || c == PERCENT || c == PER_MILLE || c == '#' || c == ';'
            || c == MINUS;
    }
}
