import java.math.BigDecimal;
import java.math.BigInteger;
import java.util.IllegalFormatConversionException;
import java.util.Locale;

/** %e, %f, %g, %s and %h of BigDecimal arguments: exact digits rounded half up. */
public class FormatBigDecimals {
    static final String[] VALUES = {
        "0", "0.000", "0E+5", "0E-12", "-0.00", "1", "-1", "123.456", "-123.456",
        "-0.4", "-0.04", "0.5", "1.5", "2.5", "-2.5", "0.125", "0.0005", "0.00005", "0.000099995",
        "9.9999995", "99999.95", "999999.5", "0.1234567890123456789012345",
        "12345678901234567890.987654321", "1E+400", "-7.77E-400", "1.2345E+20",
        "1000000", "100000", "123456", "1234567", "0.0001", "0.00009999", "5E-7",
    };

    static final String[] FORMATS = {
        "%e", "%.0e", "%.3e", "%#.0e", "%.20e", "%f", "%.0f", "%.2f", "%#.0f", "%.30f",
        "%g", "%.0g", "%.1g", "%.3g", "%.12g", "%,f", "%,.3f", "%(f", "%(,.2f", "%+e",
        "% .4f", "%015.3f", "%-14.2e|", "%+012.1g", "%E", "%G", "%s", "%.5s", "%12h",
    };

    public static void main(String[] args) {
        for (int i = 0; i < VALUES.length; i++) {
            BigDecimal value = new BigDecimal(VALUES[i]);
            StringBuilder line = new StringBuilder(VALUES[i]).append(':');
            for (int j = 0; j < FORMATS.length; j++) {
                String format = FORMATS[j];
                // %f of 1E+400 is long but exact; keep the line readable.
                String text = String.format(Locale.ROOT, format, value);
                if (text.length() > 60) {
                    text = text.substring(0, 30) + "..." + text.length();
                }
                line.append(' ').append(format).append('=').append(text);
            }
            System.out.println(line);
        }
        // A BigDecimal with a huge unscaled value and a scale that places it near one.
        BigDecimal near = new BigDecimal(BigInteger.TEN.pow(50).subtract(BigInteger.ONE), 50);
        System.out.println(String.format("%.3f %.3e %.3g %.49f", near, near, near, near));
        try {
            String.format("%a", new BigDecimal("1.5"));
            System.out.println("%a accepted a BigDecimal");
        } catch (IllegalFormatConversionException e) {
            System.out.println("%a: " + e.getConversion() + " " + e.getArgumentClass().getName());
        }
        try {
            String.format("%#g", new BigDecimal("1.5"));
            System.out.println("%#g accepted");
        } catch (RuntimeException e) {
            System.out.println("%#g: " + e.getClass().getName());
        }
    }
}
