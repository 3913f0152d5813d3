import java.util.regex.MatchResult;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The Matcher API and the String methods built on it, against the host JDK: replacement
 * with group references and escapes, append, regions and their bounds, find(int), \G,
 * reset, usePattern, toMatchResult, toString, hitEnd and requireEnd, splitting, and the
 * exceptions of misuse.
 */
public class RegexMatcherApi {
    static String list(String[] parts) {
        StringBuilder b = new StringBuilder("[");
        for (int i = 0; i < parts.length; i++) {
            b.append(i > 0 ? "|" : "").append('<').append(parts[i]).append('>');
        }
        return b.append("] ").append(parts.length).toString();
    }

    interface Action {
        Object run();
    }

    static void attempt(String label, Action action) {
        try {
            System.out.println(label + ": " + action.run());
        } catch (RuntimeException e) {
            System.out.println(label + ": " + e.getClass().getName() + ": " + e.getMessage());
        }
    }

    static void replacing() {
        System.out.println("a1b22c333".replaceAll("\\d+", "#"));
        System.out.println("a1b22c333".replaceFirst("\\d+", "#"));
        System.out.println("John Smith".replaceAll("(\\w+) (\\w+)", "$2, $1"));
        System.out.println("aaa".replaceAll("a*", "X"));
        System.out.println("abc".replaceAll("", "-"));
        System.out.println("a.b.c".replaceAll("\\.", "\\\\"));
        System.out.println("cost".replaceAll("cost", "\\$5"));
        System.out.println("x".replaceAll("x", "\\$1"));
        System.out.println("abcdefghijk".replaceAll("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "$11-$10-$1"));
        System.out.println("ab".replaceAll("(a)(b)", "$2x$20"));
        System.out.println("nothing here".replaceAll("\\d", "#"));
        System.out.println("a-b".replaceAll("(x)?-", "[$1]"));
        System.out.println(Matcher.quoteReplacement("a$b\\c") + " " + Matcher.quoteReplacement("plain"));
        System.out.println("price".replaceAll("price", Matcher.quoteReplacement("$1.00 \\ each")));
        String[] bad = {"$", "\\", "$x", "$2"};
        for (int i = 0; i < bad.length; i++) {
            final String replacement = bad[i];
            attempt("replacement " + replacement, new Action() {
                public Object run() { return "ab".replaceAll("(a)", replacement); }
            });
        }
        Matcher m = Pattern.compile("(\\w)(\\d)").matcher("a1 b2 c3 d");
        StringBuffer sb = new StringBuffer();
        while (m.find()) {
            m.appendReplacement(sb, "$2$1");
            System.out.println("appended: " + sb);
        }
        System.out.println("tail: " + m.appendTail(sb));
        final Matcher none = Pattern.compile("x").matcher("abc");
        attempt("appendReplacement without match", new Action() {
            public Object run() { return none.appendReplacement(new StringBuffer(), "y"); }
        });
        attempt("appendTail without match", new Action() {
            public Object run() { return none.appendTail(new StringBuffer("s")); }
        });
    }

    static void positions() {
        final Matcher m = Pattern.compile("(a)|b").matcher("b");
        attempt("group before match", new Action() {
            public Object run() { return m.group(); }
        });
        attempt("start before match", new Action() {
            public Object run() { return m.start(); }
        });
        attempt("end(1) before match", new Action() {
            public Object run() { return m.end(1); }
        });
        System.out.println("find " + m.find() + " group " + m.group() + " group(1) " + m.group(1) + " start(1) " + m.start(1)
            + " end(1) " + m.end(1) + " groupCount " + m.groupCount());
        attempt("group(2)", new Action() {
            public Object run() { return m.group(2); }
        });
        attempt("start(-1)", new Action() {
            public Object run() { return m.start(-1); }
        });
        MatchResult r = m.toMatchResult();
        System.out.println("find again " + m.find());
        System.out.println("snapshot " + r.group() + " " + r.start() + "-" + r.end() + " " + r.group(1) + " " + r.groupCount());
        final MatchResult failed = m.toMatchResult();
        attempt("snapshot of a failed find", new Action() {
            public Object run() { return failed.group(); }
        });
        Matcher x = Pattern.compile("x").matcher("xax");
        System.out.println(x.find() + " " + x.find() + " " + x.find() + " " + x.find() + " " + x);
        Matcher empty = Pattern.compile("x*").matcher("a");
        StringBuilder b = new StringBuilder();
        while (empty.find()) {
            b.append('[').append(empty.start()).append(',').append(empty.end()).append(']');
        }
        System.out.println("empty matches " + b + " after: " + empty.group() + " " + empty);
    }

    static void findFrom() {
        Matcher m = Pattern.compile("\\d+").matcher("a12b345c6");
        System.out.println(m.find(3) + " " + m.group() + " " + m.find() + " " + m.group());
        System.out.println(m.find(0) + " " + m.group());
        System.out.println(m.find(9) + " " + m.hitEnd());
        for (final int at : new int[] {-1, 10}) {
            final Matcher f = m;
            attempt("find(" + at + ")", new Action() {
                public Object run() { return f.find(at); }
            });
        }
        Matcher g = Pattern.compile("\\Gx").matcher("axxaxx");
        System.out.println("\\G from 1: " + g.find(1) + " " + g.find() + " " + g.find());
        g = Pattern.compile("\\Gx").matcher("axx");
        g.region(1, 3);
        System.out.println("\\G in region: " + g.find() + " " + g.find() + " " + g.find());
        g = Pattern.compile("\\G\\w,?").matcher("a,b,c d");
        StringBuilder b = new StringBuilder();
        while (g.find()) {
            b.append(g.group());
        }
        System.out.println("\\G chain: " + b);
    }

    static void regions() {
        Matcher m = Pattern.compile("\\w+").matcher("ab cd ef");
        m.region(3, 8);
        System.out.println(m.lookingAt() + " " + m.group() + " " + m + " " + m.regionStart() + "-" + m.regionEnd());
        System.out.println(m.find() + " " + m.group() + " " + m.find());
        m.region(3, 5);
        System.out.println("matches in region " + m.matches() + " " + m.hitEnd() + " " + m.requireEnd());
        m.reset();
        System.out.println("after reset " + m.regionStart() + "-" + m.regionEnd() + " " + m.find() + " " + m.group());
        for (final int[] bounds : new int[][] {{2, 1}, {-1, 1}, {0, 9}}) {
            final Matcher r = m;
            attempt("region(" + bounds[0] + "," + bounds[1] + ")", new Action() {
                public Object run() { return r.region(bounds[0], bounds[1]); }
            });
        }

        Matcher a = Pattern.compile("^b$").matcher("abc");
        a.region(1, 2);
        System.out.println("anchoring " + a.hasAnchoringBounds() + ": " + a.matches() + " " + a.find(0));
        a.region(1, 2);
        a.useAnchoringBounds(false);
        System.out.println("not anchoring " + a.hasAnchoringBounds() + ": " + a.matches() + " " + a.lookingAt());
        Matcher multi = Pattern.compile("(?m)^x").matcher("ax\nx");
        multi.region(1, 4);
        System.out.println("multiline ^ at region start: " + multi.find() + " " + multi.start());
        multi.reset().region(1, 4).useAnchoringBounds(false);
        System.out.println("multiline ^ without anchoring: " + multi.find() + " " + multi.start());

        Matcher t = Pattern.compile("\\bcat\\b").matcher("concatenate");
        t.region(3, 6);
        System.out.println("opaque \\b: " + t.hasTransparentBounds() + " " + t.find());
        t.reset().region(3, 6).useTransparentBounds(true);
        System.out.println("transparent \\b: " + t.hasTransparentBounds() + " " + t.find());
        Matcher look = Pattern.compile("(?<=a)b(?=c)").matcher("abc");
        look.region(1, 2);
        System.out.println("opaque look-around: " + look.find());
        look.reset().region(1, 2).useTransparentBounds(true);
        System.out.println("transparent look-around: " + look.find() + " " + look.start());
        Matcher dollar = Pattern.compile("b$").matcher("abc");
        dollar.region(0, 2);
        System.out.println("$ at region end: " + dollar.find() + " " + dollar.hitEnd() + " " + dollar.requireEnd());
        dollar.reset().region(0, 2).useAnchoringBounds(false);
        System.out.println("$ without anchoring: " + dollar.find() + " " + dollar.hitEnd());
    }

    static void endReports() {
        String[][] rows = {
            {"abc", "ab"}, {"abc", "abd"}, {"a+", "aaa"}, {"a$", "a"}, {"a\\b", "a"}, {"a\\z", "a"},
            {"a\\Z", "a"}, {"a$", "a\n"}, {"a|ab", "a"}, {"ab|a", "a"}, {"a(?=b)", "a"}, {"a(?!b)", "a"},
            {"a++", "aa"}, {"a{2}", "aaa"}, {"\\d+", "12x"}, {"a$|b", "ab"}, {"x", ""}, {"", ""},
            {"a*+b", "aa"}, {"(?m)a$", "a\nb"}, {"\\w+\\b", "abc"}, {"\\bx", "ab"}, {"^c?", "ac"},
            {"foo|foobar", "foo"}, {"\\d{3}", "12"}, {"[a-z]+@[a-z]+", "joe@x"},
        };
        for (int i = 0; i < rows.length; i++) {
            Pattern p = Pattern.compile(rows[i][0]);
            StringBuilder b = new StringBuilder(rows[i][0] + " on '" + rows[i][1].replace("\n", "\\n") + "':");
            Matcher m = p.matcher(rows[i][1]);
            while (true) {
                boolean found = m.find();
                b.append(" find ").append(found).append(m.hitEnd() ? " hit" : "").append(m.requireEnd() ? " require" : "");
                if (!found) {
                    break;
                }
            }
            m.reset();
            b.append("; matches ").append(m.matches()).append(m.hitEnd() ? " hit" : "").append(m.requireEnd() ? " require" : "");
            m.reset();
            b.append("; lookingAt ").append(m.lookingAt()).append(m.hitEnd() ? " hit" : "").append(m.requireEnd() ? " require" : "");
            System.out.println(b);
        }
    }

    static void resetAndPatterns() {
        Matcher m = Pattern.compile("a").matcher("aaa");
        m.find();
        m.find();
        m.reset();
        System.out.println("after reset: " + m.find() + " " + m.start());
        m.reset("xay");
        System.out.println("reset(text): " + m.find() + " " + m.start() + " " + m.find());
        m = Pattern.compile("a").matcher("aaa");
        m.find();
        m.usePattern(Pattern.compile("(a)(a)"));
        System.out.println("usePattern: " + m.groupCount() + " " + m.group() + " " + m.start() + " " + m.find() + " " + m.group(2) + " " + m.start());
        final Matcher f = m;
        attempt("usePattern(null)", new Action() {
            public Object run() { return f.usePattern(null); }
        });
        System.out.println("pattern(): " + m.pattern() + " toString before a match: " + Pattern.compile("a+").matcher("xaay"));
        StringBuilder text = new StringBuilder("one two");
        m = Pattern.compile("\\w+").matcher(text);
        System.out.println("CharSequence input: " + m.find() + " " + m.group());
        text.append(" three");
        m.reset();
        int n = 0;
        while (m.find()) {
            n++;
        }
        System.out.println("after the text grew and reset: " + n + " words");
    }

    static void splitting() {
        System.out.println(list("a1b22c333d".split("\\d+")));
        System.out.println(list("a1b22c333".split("\\d+")));
        System.out.println(list("a1b22c333".split("\\d+", -1)));
        System.out.println(list("a1b22c333d".split("\\d+", 2)));
        System.out.println(list("a, b;c ,d".split("\\s*[,;]\\s*")));
        System.out.println(list("one  two\tthree\n".split("\\s+")));
        System.out.println(list(" lead".split("\\s")));
        System.out.println(list("x".split("x")));
        System.out.println(list("".split("\\d")));
        System.out.println(list("abc".split("^")));
        System.out.println(list("a|b|c".split("\\|")));
        System.out.println(list("1.2.3".split("[.]")));
        System.out.println(list("CamelCaseWord".split("(?<=[a-z])(?=[A-Z])")));
        System.out.println(list("a1b2".split("(?=\\d)")));
        System.out.println(list("key=value=x".split("=", 2)));
        System.out.println(list("a,b,,".split(",", 0)) + " " + list("a,b,,".split(",", -1)) + " " + list("a,b,,".split(",", 3)));
        Pattern comma = Pattern.compile(",");
        System.out.println(list(comma.split("a,b,,")) + " " + list(comma.split("a,b,,", -1)) + " " + list(comma.split("", 0)));
        System.out.println(list(comma.split(new StringBuilder("x,y"))));
        System.out.println(list(Pattern.compile("\\s").split("a b c", 1)));
        System.out.println("matches: " + "abc".matches("[a-c]+") + " " + "abcd".matches("[a-c]+") + " " + "".matches("a*"));
        System.out.println("replace: " + "a.b".replace(".", "$"));
        attempt("split with a bad pattern", new Action() {
            public Object run() { return "a(b".split("("); }
        });
        attempt("matches with a bad pattern", new Action() {
            public Object run() { return "x".matches("["); }
        });
    }

    public static void main(String[] args) {
        replacing();
        positions();
        findFrom();
        regions();
        endReports();
        resetAndPatterns();
        splitting();
    }
}
