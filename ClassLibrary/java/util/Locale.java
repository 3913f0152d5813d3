package java.util;

/**
 * A language, country and variant that locale-sensitive operations tailor their results to.
 * Language codes are kept in lower case and country codes in upper case; the new ISO 639
 * codes "he", "yi" and "id" are kept in their old forms "iw", "ji" and "in", which every
 * other method then answers with.
 *
 * The formats of this class library know the root and English locales; names are given in
 * English whatever locale they are asked for in.
 */
public final class Locale implements Cloneable, java.io.Serializable {
    private static final long serialVersionUID = 9149081749638150636L;

    public static final Locale ENGLISH = new Locale("en", "");
    public static final Locale FRENCH = new Locale("fr", "");
    public static final Locale GERMAN = new Locale("de", "");
    public static final Locale ITALIAN = new Locale("it", "");
    public static final Locale JAPANESE = new Locale("ja", "");
    public static final Locale KOREAN = new Locale("ko", "");
    public static final Locale CHINESE = new Locale("zh", "");
    public static final Locale SIMPLIFIED_CHINESE = new Locale("zh", "CN");
    public static final Locale TRADITIONAL_CHINESE = new Locale("zh", "TW");
    public static final Locale FRANCE = new Locale("fr", "FR");
    public static final Locale GERMANY = new Locale("de", "DE");
    public static final Locale ITALY = new Locale("it", "IT");
    public static final Locale JAPAN = new Locale("ja", "JP");
    public static final Locale KOREA = new Locale("ko", "KR");
    public static final Locale CHINA = SIMPLIFIED_CHINESE;
    public static final Locale PRC = SIMPLIFIED_CHINESE;
    public static final Locale TAIWAN = TRADITIONAL_CHINESE;
    public static final Locale UK = new Locale("en", "GB");
    public static final Locale US = new Locale("en", "US");
    public static final Locale CANADA = new Locale("en", "CA");
    public static final Locale CANADA_FRENCH = new Locale("fr", "CA");
    public static final Locale ROOT = new Locale("", "");

    private static Locale defaultLocale;

    private final String language;
    private final String country;
    private final String variant;

    public Locale(String language, String country, String variant) {
        if (language == null || country == null || variant == null) {
            throw new NullPointerException();
        }
        this.language = oldLanguageCode(language.toLowerCase());
        this.country = country.toUpperCase();
        this.variant = variant;
    }

    public Locale(String language, String country) {
        this(language, country, "");
    }

    public Locale(String language) {
        this(language, "", "");
    }

    private static String oldLanguageCode(String language) {
        if (language.equals("he")) {
            return "iw";
        }
        if (language.equals("yi")) {
            return "ji";
        }
        if (language.equals("id")) {
            return "in";
        }
        return language;
    }

    /** The locale of the system properties user.language, user.country and user.variant. */
    public static synchronized Locale getDefault() {
        if (defaultLocale == null) {
            String country = System.getProperty("user.country");
            if (country == null) {
                country = System.getProperty("user.region", "");
            }
            defaultLocale = new Locale(System.getProperty("user.language", "en"), country,
                System.getProperty("user.variant", ""));
        }
        return defaultLocale;
    }

    public static synchronized void setDefault(Locale newLocale) {
        if (newLocale == null) {
            throw new NullPointerException("Can't set default locale to NULL");
        }
        defaultLocale = newLocale;
    }

    /** The locales whose formats this class library knows. */
    public static Locale[] getAvailableLocales() {
        return new Locale[] { ENGLISH, US };
    }

    public static String[] getISOCountries() {
        return LocaleNames.codes(LocaleNames.COUNTRIES);
    }

    public static String[] getISOLanguages() {
        return LocaleNames.codes(LocaleNames.LANGUAGES);
    }

    public String getLanguage() {
        return language;
    }

    public String getCountry() {
        return country;
    }

    public String getVariant() {
        return variant;
    }

    /**
     * language_COUNTRY_variant, leaving out what is empty but keeping the underscores that
     * show which part a text is; empty when both language and country are.
     */
    public final String toString() {
        boolean hasLanguage = language.length() != 0;
        boolean hasCountry = country.length() != 0;
        if (!hasLanguage && !hasCountry) {
            return "";
        }
        StringBuilder text = new StringBuilder(language);
        if (hasCountry || variant.length() != 0) {
            text.append('_').append(country);
        }
        if (variant.length() != 0) {
            text.append('_').append(variant);
        }
        return text.toString();
    }

    public String getISO3Language() throws MissingResourceException {
        if (language.length() == 0 || language.length() == 3) {
            return language;
        }
        String[] entry = LocaleNames.lookUp(LocaleNames.LANGUAGES, language);
        if (entry == null) {
            throw new MissingResourceException("Couldn't find 3-letter language code for " + language,
                "FormatData_" + toString(), "ShortLanguage");
        }
        return entry[0];
    }

    public String getISO3Country() throws MissingResourceException {
        if (country.length() == 0 || country.length() == 3) {
            return country;
        }
        String[] entry = LocaleNames.lookUp(LocaleNames.COUNTRIES, country);
        if (entry == null) {
            throw new MissingResourceException("Couldn't find 3-letter country code for " + country,
                "FormatData_" + toString(), "ShortCountry");
        }
        return entry[0];
    }

    public final String getDisplayLanguage() {
        return getDisplayLanguage(getDefault());
    }

    /** The language's English name, or its code when it has none. */
    public String getDisplayLanguage(Locale inLocale) {
        String[] entry = LocaleNames.lookUp(LocaleNames.LANGUAGES, language);
        return entry == null ? language : entry[1];
    }

    public final String getDisplayCountry() {
        return getDisplayCountry(getDefault());
    }

    /** The country's English name, or its code when it has none. */
    public String getDisplayCountry(Locale inLocale) {
        String[] entry = LocaleNames.lookUp(LocaleNames.COUNTRIES, country);
        return entry == null ? country : entry[1];
    }

    public final String getDisplayVariant() {
        return getDisplayVariant(getDefault());
    }

    /** The variant with its underscore-separated parts listed with commas. */
    public String getDisplayVariant(Locale inLocale) {
        return variant.replace("_", ", ");
    }

    public final String getDisplayName() {
        return getDisplayName(getDefault());
    }

    /**
     * The first of language, country and variant that the locale has, followed by the others
     * it has in parentheses: "English (United States)".
     */
    public String getDisplayName(Locale inLocale) {
        String[] names = { getDisplayLanguage(inLocale), getDisplayCountry(inLocale),
            getDisplayVariant(inLocale) };
        StringBuilder text = new StringBuilder();
        int shown = 0;
        for (String name : names) {
            if (name.length() == 0) {
                continue;
            }
            if (shown == 1) {
                text.append(" (");
            } else if (shown > 1) {
                text.append(", ");
            }
            text.append(name);
            shown++;
        }
        if (shown > 1) {
            text.append(')');
        }
        return text.toString();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new InternalError();
        }
    }

    public int hashCode() {
        return (language.hashCode() * 31 + country.hashCode()) * 31 + variant.hashCode();
    }

    public boolean equals(Object other) {
        if (this == other) {
            return true;
        }
        if (!(other instanceof Locale)) {
            return false;
        }
        Locale locale = (Locale) other;
        return language.equals(locale.language) && country.equals(locale.country)
            && variant.equals(locale.variant);
    }
}
