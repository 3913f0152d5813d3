import java.util.Locale;
import java.util.MissingResourceException;

/** Locale: codes and their case, the text form, ISO codes and English names, equality. */
public class Locales {
    public static void main(String[] args) {
        Locale[] locales = { new Locale("EN", "us"), new Locale("", "US"), new Locale("fr", "CA"),
            new Locale("de"), new Locale("xx", "YY", "Zz"), new Locale("", "", "x"), Locale.ROOT,
            Locale.UK, Locale.CHINA, Locale.TAIWAN, Locale.CANADA_FRENCH, Locale.JAPAN };
        for (Locale l : locales) {
            System.out.println("[" + l + "] " + l.getLanguage() + "|" + l.getCountry() + "|" + l.getVariant()
                + "|" + l.getDisplayName() + "|" + l.getDisplayLanguage() + "|" + l.getDisplayCountry(Locale.US)
                + "|" + l.getDisplayName(Locale.ENGLISH));
            try {
                System.out.println("  " + l.getISO3Language() + " " + l.getISO3Country());
            } catch (MissingResourceException e) {
                System.out.println("  " + e.getMessage() + " / " + e.getKey());
            }
        }
        System.out.println(Locale.getDefault() + " " + Locale.US.equals(new Locale("en", "US"))
            + " " + Locale.US.equals(Locale.UK) + " " + Locale.PRC.equals(Locale.CHINA)
            + " " + (Locale.US.hashCode() == new Locale("en", "US").hashCode()));
        Locale copy = (Locale) Locale.FRANCE.clone();
        System.out.println(copy + " " + copy.equals(Locale.FRANCE));
        String[] countries = Locale.getISOCountries();
        String[] languages = Locale.getISOLanguages();
        System.out.println(countries.length + " " + countries[0] + " " + countries[countries.length - 1]);
        System.out.println(languages.length + " " + languages[0] + " " + languages[languages.length - 1]);
        for (String c : new String[] { "DE", "JP", "BR", "ZA", "NZ" }) {
            Locale l = new Locale("", c);
            System.out.println(c + " " + l.getISO3Country() + " " + l.getDisplayCountry());
        }
        Locale.setDefault(Locale.GERMANY);
        System.out.println(Locale.getDefault() + " " + Locale.getDefault().getDisplayName(Locale.ENGLISH));
        try {
            Locale.setDefault(null);
        } catch (NullPointerException e) {
            System.out.println("setDefault(null): NullPointerException");
        }
        try {
            new Locale(null, "US");
        } catch (NullPointerException e) {
            System.out.println("new Locale(null): NullPointerException");
        }
    }
}
