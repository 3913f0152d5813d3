package java.text;

/**
 * The currency texts of the locales the formats know: the symbol and the ISO 4217 code of a
 * country's currency, and the generic sign with the code "XXX" where a locale names no
 * country this table knows.
 */
final class CurrencyTexts {
    static final String GENERIC_SYMBOL = "\u00a4";
    static final String NO_CURRENCY = "XXX";

    private static final String[][] COUNTRIES = {
        // country, symbol, code
        { "US", "$", "USD" },
    };

    private CurrencyTexts() {
    }

    /** {symbol, code} of the country's currency. */
    static String[] forCountry(String country) {
        for (String[] entry : COUNTRIES) {
            if (entry[0].equals(country)) {
                return new String[] { entry[1], entry[2] };
            }
        }
        return new String[] { GENERIC_SYMBOL, NO_CURRENCY };
    }

    /** The symbol of a currency code, or null for a code this table does not know. */
    static String symbolOf(String code) {
        for (String[] entry : COUNTRIES) {
            if (entry[2].equals(code)) {
                return entry[1];
            }
        }
        return null;
    }
}
