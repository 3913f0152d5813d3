import java.text.MessageFormat;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;

// Where MessageFormat differs from the host on purpose: a refused pattern leaves the format
// as it was, an element left open with an unclosed brace in its style is refused, and
// equals looks only at the current pattern's elements. The expected output is written by
// hand (the host keeps half of a refused pattern, drops the open element, and compares what
// is left of an earlier pattern).
public class MessageFormatRefusals {
    public static void main(String[] args) {
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));
        Object[] arguments = { new Date(1623752430123L), Integer.valueOf(3) };
        String[] refused = { "x {0,time,short} {1,time,Q} y", "{1} {", "a{0,number,{", "a{0,choice,0#{x", "{0}{1,number,#{}" };
        for (String p : refused) {
            MessageFormat f = new MessageFormat("before {0,date,yyyy-MM-dd} after {1,number,integer}", Locale.US);
            try {
                f.applyPattern(p);
                System.out.println(p + " -> taken: " + f.toPattern());
            } catch (IllegalArgumentException e) {
                System.out.println(p + " -> " + e.getMessage() + " | " + f.toPattern() + " | " + f.getFormats().length
                    + " | " + f.format(arguments));
            }
        }
        MessageFormat longer = new MessageFormat("{0}{1}{2}", Locale.US);
        longer.applyPattern("ab{0}");
        MessageFormat fresh = new MessageFormat("ab{0}", Locale.US);
        System.out.println("equal after a shorter pattern " + longer.equals(fresh) + " " + fresh.equals(longer) + " hash "
            + (longer.hashCode() == fresh.hashCode()));
    }
}
