import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Regular-expression kernels. Run as
 *
 *     RegexKernels regexfind [SCALE]
 *     RegexKernels nested PATTERN SIZE
 *
 * regexfind searches a generated English-like text (about 100,000 characters of words,
 * numbers, dates, prices, mail addresses and key=value pairs) with a few common patterns,
 * counting the matches with Matcher.find(): once at a tenth of the work to warm up, then
 * timed; it prints "regexfind MS CHECKSUM" like the CPU kernels.
 *
 * nested runs one find() of a pattern with nested quantifiers, (a+)+b or (x+x+)+y, over
 * SIZE characters that it cannot match ('a's, or 'x's): a backtracking matcher tries
 * exponentially many ways to split the run, a linear one reads it once. It prints
 * "nested SIZE MS FOUND".
 */
public class RegexKernels {
    static final String[] FIND_PATTERNS = {
        "\\b\\w+@\\w+\\.com\\b", "\\d{4}-\\d{2}-\\d{2}", "fox", "[A-Z][a-z]+", "\\$\\d+\\.\\d\\d", "(?i)java",
        "(\\w+)=(\\d+)", "^\\w+", "\\bthe\\s+\\w+",
    };

    static final String[] WORDS = {
        "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "The", "Java", "virtual", "machine", "runs",
        "programs", "on", "small", "devices", "with", "care", "and", "speed", "mail", "to", "a", "list",
    };

    public static void main(String[] args) {
        if (args.length >= 1 && args[0].equals("regexfind")) {
            int scale = args.length > 1 ? Integer.parseInt(args[1]) : 1;
            String text = text(100000);
            find(text, 1);
            long start = System.nanoTime();
            long checksum = find(text, 5 * scale);
            long elapsed = System.nanoTime() - start;
            System.out.println("regexfind " + (elapsed / 1000000L) + " " + checksum);
        } else if (args.length == 3 && args[0].equals("nested")) {
            String pattern = args[1];
            int size = Integer.parseInt(args[2]);
            char fill = pattern.indexOf('x') >= 0 ? 'x' : 'a';
            StringBuilder b = new StringBuilder(size);
            for (int i = 0; i < size; i++) {
                b.append(fill);
            }
            String input = b.toString();
            Pattern p = Pattern.compile(pattern);
            long start = System.nanoTime();
            boolean found = p.matcher(input).find();
            long elapsed = System.nanoTime() - start;
            System.out.println("nested " + size + " " + (elapsed / 1000000L) + " " + found);
        } else {
            System.err.println("usage: RegexKernels regexfind [SCALE] | RegexKernels nested PATTERN SIZE");
            System.exit(2);
        }
    }

    /** A text of about length characters, the same on every VM (its own generator, not Random's). */
    static String text(int length) {
        StringBuilder b = new StringBuilder(length + 64);
        int seed = 12345;
        int line = 0;
        while (b.length() < length) {
            seed = seed * 1103515245 + 12345;
            int r = (seed >>> 8) & 0xffff;
            switch (r % 16) {
            case 0:
                b.append("user").append(r % 97).append("@example.com");
                break;
            case 1:
                b.append(1990 + r % 35).append('-').append(10 + r % 3).append('-').append(10 + r % 19);
                break;
            case 2:
                b.append('$').append(r % 500).append('.').append(10 + r % 90);
                break;
            case 3:
                b.append("size=").append(r % 1000);
                break;
            default:
                b.append(WORDS[r % WORDS.length]);
                break;
            }
            if (++line % 12 == 0) {
                b.append(".\n");
            } else {
                b.append(' ');
            }
        }
        return b.toString();
    }

    /** Counts the matches of every pattern in passes over the text; the checksum of what was found. */
    static long find(String text, int passes) {
        Pattern[] patterns = new Pattern[FIND_PATTERNS.length];
        for (int i = 0; i < patterns.length; i++) {
            patterns[i] = Pattern.compile(FIND_PATTERNS[i], i == 7 ? Pattern.MULTILINE : 0);
        }
        long checksum = 0;
        for (int pass = 0; pass < passes; pass++) {
            for (int i = 0; i < patterns.length; i++) {
                Matcher m = patterns[i].matcher(text);
                while (m.find()) {
                    checksum = checksum * 31 + m.start() + 7 * m.end();
                }
            }
        }
        return checksum;
    }
}
