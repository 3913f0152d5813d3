package java.util.regex;

/**
 * A pattern that cannot be compiled. The message is the description, " near index N" when
 * the index is known, then the pattern on the next line and a caret under the index.
 */
public class PatternSyntaxException extends IllegalArgumentException {
    private static final long serialVersionUID = -3864639126226059218L;

    private final String desc;
    private final String pattern;
    private final int index;

    public PatternSyntaxException(String desc, String regex, int index) {
        this.desc = desc;
        this.pattern = regex;
        this.index = index;
    }

    public int getIndex() {
        return index;
    }

    public String getDescription() {
        return desc;
    }

    public String getPattern() {
        return pattern;
    }

    public String getMessage() {
        String newline = System.getProperty("line.separator");
        StringBuilder b = new StringBuilder(desc);
        if (index >= 0) {
            b.append(" near index ").append(index);
        }
        b.append(newline).append(pattern);
        if (index >= 0 && pattern != null && index < pattern.length()) {
            b.append(newline);
            for (int i = 0; i < index; i++) {
                b.append(' ');
            }
            b.append('^');
        }
        return b.toString();
    }
}
