/** StringBuilder and StringBuffer, compared with the host JDK. */
public class StringBuilders {
    static void show(String label, Object value) {
        System.out.println(label + ": " + value);
    }

    static class Point {
        final int x;
        final int y;

        Point(int x, int y) {
            this.x = x;
            this.y = y;
        }

        public String toString() {
            return "(" + x + "," + y + ")";
        }
    }

    static void builderAppends() {
        StringBuilder b = new StringBuilder();
        b.append("s").append('c').append(true).append(false).append(7).append(-8L).append(1.25f).append(-0.5)
                .append((short) 300).append((byte) -3).append(new Point(1, 2)).append((String) null)
                .append((Object) null).append(new char[] {'x', 'y', 'z'}).append(new char[] {'a', 'b', 'c', 'd'}, 1, 2)
                .append((CharSequence) "cs").append(new StringBuffer("buf")).append((StringBuffer) null)
                .append("0123456789", 2, 5).append(Long.MAX_VALUE).append(Integer.MIN_VALUE)
                .append(Double.NaN).append(Float.POSITIVE_INFINITY).append(1e-5).append(123456789.0f);
        show("builder append", b);
        show("builder length", b.length());
        StringBuilder c = new StringBuilder();
        c.append((CharSequence) null).append(c.length());
        show("builder append null sequence", c);
    }

    static void bufferAppends() {
        StringBuffer b = new StringBuffer();
        b.append("s").append('c').append(true).append(false).append(7).append(-8L).append(1.25f).append(-0.5)
                .append((short) 300).append((byte) -3).append(new Point(3, 4)).append((String) null)
                .append((Object) null).append(new char[] {'x', 'y', 'z'}).append(new char[] {'a', 'b', 'c', 'd'}, 1, 2)
                .append((CharSequence) "cs").append(new StringBuffer("buf")).append((StringBuffer) null)
                .append("0123456789", 2, 5).append(Long.MIN_VALUE).append(Integer.MAX_VALUE)
                .append(Double.NEGATIVE_INFINITY).append(Float.NaN).append(1e21).append(0.1f);
        show("buffer append", b);
        show("buffer length", b.length());
    }

    static void builderEdits() {
        StringBuilder b = new StringBuilder("0123456789");
        b.insert(0, "<").insert(b.length(), '>').insert(5, 42).insert(1, true).insert(2, 3L).insert(3, 1.5f)
                .insert(4, 2.5).insert(5, new Point(0, 0)).insert(6, new char[] {'Q', 'R'}).insert(0, (Object) null)
                .insert(0, (String) null);
        show("insert", b);
        b.delete(0, 8);
        show("delete", b);
        b.delete(b.length() - 2, b.length() + 100);
        show("delete past end", b);
        b.deleteCharAt(0).deleteCharAt(b.length() - 1);
        show("deleteCharAt", b);
        b.replace(0, 3, "ABCDEF");
        show("replace", b);
        b.replace(2, 1000, "");
        show("replace to end", b);
        b.setCharAt(0, 'z');
        show("setCharAt", b);
        b.setLength(5);
        show("setLength grow", b.length() + " " + (int) b.charAt(4));
        b.setLength(1);
        show("setLength shrink", b);
        b.setLength(0);
        show("setLength zero", "[" + b + "]");
        StringBuilder r = new StringBuilder("stressed");
        show("reverse", r.reverse());
        show("reverse empty", "[" + new StringBuilder().reverse() + "]");
        StringBuilder s = new StringBuilder("hello world hello");
        show("indexOf", s.indexOf("hello") + " " + s.indexOf("hello", 1) + " " + s.indexOf("xyz"));
        show("lastIndexOf", s.lastIndexOf("hello") + " " + s.lastIndexOf("hello", 11) + " " + s.lastIndexOf("o"));
        show("charAt", s.charAt(4));
        show("substring", s.substring(6) + "|" + s.substring(6, 11));
        char[] dst = new char[5];
        s.getChars(0, 5, dst, 0);
        show("getChars", new String(dst));
        String before = s.toString();
        s.setCharAt(0, 'J');
        show("toString unchanged by later edit", before + " " + s);
        show("toString twice", s.toString().equals(s.toString()));
    }

    static void bufferEdits() {
        StringBuffer b = new StringBuffer("abcdef");
        b.insert(3, "XYZ").insert(0, 'c').insert(0, 9).insert(b.length(), false);
        show("buffer insert", b);
        b.delete(1, 3).deleteCharAt(0);
        show("buffer delete", b);
        b.replace(0, 2, "--");
        show("buffer replace", b);
        b.reverse();
        show("buffer reverse", b);
        b.setCharAt(1, '!');
        b.setLength(4);
        show("buffer setCharAt setLength", b);
        show("buffer indexOf", b.indexOf("!") + " " + b.lastIndexOf("e"));
    }

    static void failures() {
        String[] names = {"charAt", "setCharAt", "deleteCharAt", "delete", "insert", "setLength", "substring",
                "replace"};
        for (int i = 0; i < names.length; i++) {
            StringBuilder b = new StringBuilder("abc");
            try {
                switch (i) {
                    case 0: b.charAt(3); break;
                    case 1: b.setCharAt(-1, 'x'); break;
                    case 2: b.deleteCharAt(3); break;
                    case 3: b.delete(2, 1); break;
                    case 4: b.insert(4, "x"); break;
                    case 5: b.setLength(-1); break;
                    case 6: b.substring(4); break;
                    default: b.replace(4, 5, "x"); break;
                }
                show(names[i], "no exception " + b);
            } catch (StringIndexOutOfBoundsException e) {
                show(names[i], "StringIndexOutOfBoundsException");
            } catch (IndexOutOfBoundsException e) {
                show(names[i], "IndexOutOfBoundsException");
            }
        }
        try {
            new StringBuilder(-1);
            show("negative capacity", "no exception");
        } catch (NegativeArraySizeException e) {
            show("negative capacity", "NegativeArraySizeException");
        }
        try {
            new StringBuilder((String) null);
            show("null string", "no exception");
        } catch (NullPointerException e) {
            show("null string", "NullPointerException");
        }
    }

    static void capacity() {
        StringBuilder b = new StringBuilder();
        show("default capacity", b.capacity());
        show("string capacity", new StringBuilder("abcd").capacity());
        show("given capacity", new StringBuilder(3).capacity());
        show("buffer capacity", new StringBuffer().capacity() + " " + new StringBuffer("xy").capacity());
        StringBuilder growth = new StringBuilder();
        int last = growth.capacity();
        StringBuilder steps = new StringBuilder();
        for (int i = 0; i < 300; i++) {
            growth.append('x');
            if (growth.capacity() != last) {
                last = growth.capacity();
                steps.append(i + 1).append("->").append(last).append(' ');
            }
        }
        show("growth", steps);
        StringBuilder e = new StringBuilder(4);
        e.ensureCapacity(5);
        show("ensureCapacity 5", e.capacity());
        e.ensureCapacity(100);
        show("ensureCapacity 100", e.capacity());
        e.append("abc");
        e.trimToSize();
        show("trimToSize", e.capacity());
        StringBuilder big = new StringBuilder(2);
        big.append("a long string added at once");
        show("append beyond double", big.capacity());
    }

    static void longBuild() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 2000; i++) {
            b.append(i % 10);
        }
        int sum = 0;
        for (int i = 0; i < b.length(); i++) {
            sum += b.charAt(i) - '0';
        }
        show("long build", b.length() + " " + sum + " " + b.toString().hashCode());
        StringBuffer shared = new StringBuffer();
        for (int i = 0; i < 100; i++) {
            shared.append(i).append(',');
        }
        show("buffer long build", shared.length() + " " + shared.toString().hashCode());
    }

    static void sharing() {
        StringBuffer b = new StringBuffer("abc");
        String first = b.toString();
        b.append('d');
        String second = b.toString();
        b.append("ef");
        b.setCharAt(0, 'X');
        show("buffer results kept", first + " " + second + " " + b);
        b.setLength(0);
        String empty = b.toString();
        b.append("again");
        show("buffer after setLength(0)", "[" + empty + "] " + b + " " + b.length());
        StringBuilder s = new StringBuilder("abc");
        String before = s.toString();
        s.reverse();
        String reversed = s.toString();
        s.insert(1, "--").delete(0, 1).replace(0, 1, "+").deleteCharAt(1);
        show("builder results kept", before + " " + reversed + " " + s);
        s.appendCodePoint(0x41).appendCodePoint(0x1d11e);
        show("appendCodePoint", s.length() + " " + (int) s.charAt(s.length() - 2) + " " + (int) s.charAt(s.length() - 1));
        StringBuffer c = new StringBuffer();
        c.appendCodePoint(0x263a).append(c.length());
        show("buffer appendCodePoint", (int) c.charAt(0) + " " + c.length());
        StringBuilder t = new StringBuilder("trim me");
        t.toString();
        t.trimToSize();
        t.append('!');
        show("trim after toString", t + " " + t.capacity());
    }

    public static void main(String[] args) {
        sharing();
        builderAppends();
        bufferAppends();
        builderEdits();
        bufferEdits();
        failures();
        capacity();
        longBuild();
    }
}
