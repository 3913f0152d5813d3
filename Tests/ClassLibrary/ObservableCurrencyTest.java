import java.util.ArrayList;
import java.util.Currency;
import java.util.Locale;
import java.util.EventListener;
import java.util.EventListenerProxy;
import java.util.List;
import java.util.Observable;
import java.util.Observer;
import java.util.TooManyListenersException;

/**
 * The small classes of java.util: Observable's notification rules and order, Currency's
 * codes, fraction digits and symbols (printed with escapes, so that the encoding of the
 * output does not matter), EventListenerProxy and TooManyListenersException.
 */
public class ObservableCurrencyTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    static final class Subject extends Observable {
        void change(Object arg, boolean mark) {
            if (mark) {
                setChanged();
            }
            notifyObservers(arg);
        }

        void markAndUnmark() {
            setChanged();
            clearChanged();
        }
    }

    static final class Watcher implements Observer {
        final String label;
        final List<String> log;

        Watcher(String label, List<String> log) {
            this.label = label;
            this.log = log;
        }

        public void update(Observable o, Object arg) {
            log.add(label + ":" + arg + ":" + o.hasChanged());
        }
    }

    static void observable() {
        final List<String> log = new ArrayList<String>();
        final Subject s = new Subject();
        Watcher a = new Watcher("a", log);
        Watcher b = new Watcher("b", log);
        Watcher c = new Watcher("c", log);
        s.addObserver(a);
        s.addObserver(b);
        s.addObserver(c);
        s.addObserver(a);
        System.out.println("observers " + s.countObservers() + " changed " + s.hasChanged());
        s.change("unmarked", false);
        s.change("one", true);
        s.notifyObservers("after notify");
        s.markAndUnmark();
        s.notifyObservers("cleared");
        s.deleteObserver(b);
        s.deleteObserver(b);
        s.change(null, true);
        System.out.println("log " + log + " observers " + s.countObservers());
        log.clear();
        // An observer that removes itself and adds another while being told.
        s.addObserver(new Observer() {
            public void update(Observable o, Object arg) {
                log.add("self-removing:" + arg);
                o.deleteObserver(this);
                o.addObserver(new Watcher("added", log));
            }
        });
        s.change("first", true);
        s.change("second", true);
        System.out.println("log " + log + " observers " + s.countObservers());
        s.deleteObservers();
        s.change("nobody", true);
        System.out.println("after deleteObservers " + s.countObservers() + " changed " + s.hasChanged());
        try {
            s.addObserver(null);
        } catch (NullPointerException e) {
            System.out.println("addObserver(null) threw " + name(e));
        }
    }

    static String escaped(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c < 128) {
                b.append(c);
            } else {
                String hex = Integer.toHexString(c);
                b.append("\\u");
                for (int k = hex.length(); k < 4; k++) {
                    b.append('0');
                }
                b.append(hex);
            }
        }
        return b.toString();
    }

    static final String CODES = "ADP AED AFA AFN ALL AMD ANG AOA ARS ATS AUD AWG AYM AZM AZN BAM BBD BDT BEF BGL BGN BHD BIF BMD "
            + "BND BOB BOV BRL BSD BTN BWP BYB BYN BYR BZD CAD CDF CHE CHF CHW CLF CLP CNY COP COU CRC CSD CUC CUP CVE CYP "
            + "CZK DEM DJF DKK DOP DZD EEK EGP ERN ESP ETB EUR FIM FJD FKP FRF GBP GEL GHC GHS GIP GMD GNF GRD GTQ GWP GYD "
            + "HKD HNL HRK HTG HUF IDR IEP ILS INR IQD IRR ISK ITL JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP "
            + "LKR LRD LSL LTL LUF LVL LYD MAD MDL MGA MGF MKD MMK MNT MOP MRO MRU MTL MUR MVR MWK MXN MXV MYR MZM MZN NAD "
            + "NGN NIO NLG NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PTE PYG QAR ROL RON RSD RUB RUR RWF SAR SBD SCR SDD SDG "
            + "SEK SGD SHP SIT SKK SLE SLL SOS SRD SRG SSP STD STN SVC SYP SZL THB TJS TMM TMT TND TOP TPE TRL TRY TTD TWD "
            + "TZS UAH UGX USD USN USS UYI UYU UZS VEB VED VEF VES VND VUV WST XAD XAF XAG XAU XBA XBB XBC XBD XCD XCG XDR "
            + "XFO XFU XOF XPD XPF XPT XSU XTS XUA XXX YER YUM ZAR ZMK ZMW ZWD ZWG ZWL ZWN ZWR";

    static void currency() {
        StringBuilder digits = new StringBuilder("fraction digits:");
        StringBuilder symbols = new StringBuilder("symbols that are not the code:");
        int n = 0;
        for (String code : CODES.split(" ")) {
            Currency c = Currency.getInstance(code);
            digits.append(' ').append(c).append('=').append(c.getDefaultFractionDigits());
            if (!c.getSymbol().equals(code)) {
                symbols.append(' ').append(code).append('=').append(escaped(c.getSymbol()));
            }
            if (c != Currency.getInstance(c.getCurrencyCode())) {
                symbols.append(" NOT-SHARED");
            }
            n++;
        }
        System.out.println(n + " codes");
        System.out.println(digits);
        System.out.println(symbols);
        String[] bad = { "XYZ", "usd", "US", "USDX", "" };
        for (String code : bad) {
            try {
                System.out.println(code + " -> " + Currency.getInstance(code));
            } catch (IllegalArgumentException e) {
                boolean upper = code.length() == 3 && code.toUpperCase().equals(code);
                System.out.println("\"" + code + "\" threw " + name(e) + (upper ? ": " + e.getMessage() : ""));
            }
        }
        try {
            Currency.getInstance((String) null);
        } catch (NullPointerException e) {
            System.out.println("null threw " + name(e));
        }
        currencyOfLocales();
    }

    static void currencyOfLocales() {
        Locale[] locales = { Locale.US, Locale.UK, Locale.GERMANY, Locale.JAPAN, new Locale("en", "AQ"),
            Locale.ENGLISH, new Locale("en", "XX"), new Locale("", "CH") };
        for (Locale l : locales) {
            try {
                System.out.println(l + " -> " + Currency.getInstance(l));
            } catch (IllegalArgumentException e) {
                System.out.println(l + " threw " + name(e) + ": " + e.getMessage());
            }
        }
        Locale[] symbolLocales = { Locale.US, Locale.ENGLISH, Locale.ROOT, Locale.UK };
        for (Locale l : symbolLocales) {
            StringBuilder line = new StringBuilder("symbols in [" + l + "]:");
            for (String code : new String[] { "USD", "EUR", "GBP", "JPY", "CHF" }) {
                line.append(' ').append(code).append('=').append(escaped(Currency.getInstance(code).getSymbol(l)));
            }
            System.out.println(line);
        }
    }

    interface Listener extends EventListener {
        String hear();
    }

    static final class Named extends EventListenerProxy<Listener> {
        final String property;

        Named(String property, Listener l) {
            super(l);
            this.property = property;
        }
    }

    static void listeners() {
        Listener l = new Listener() {
            public String hear() {
                return "heard";
            }
        };
        Named proxy = new Named("color", l);
        EventListener plain = proxy;
        System.out.println("proxy for " + proxy.property + ": " + proxy.getListener().hear() + " same "
                + (proxy.getListener() == l) + " is a listener " + (plain instanceof EventListener));
        Exception e = new TooManyListenersException("only one");
        System.out.println(name(e) + ": " + e.getMessage() + " / " + new TooManyListenersException().getMessage() + " checked "
                + !(e instanceof RuntimeException));
    }

    public static void main(String[] args) {
        observable();
        currency();
        listeners();
    }
}
