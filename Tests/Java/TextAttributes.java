import java.text.*;
import java.text.AttributedCharacterIterator.Attribute;
import java.util.*;

/** The java.text base: positions, parse errors, character iterators and attributed text. */
public class TextAttributes {
    static final class Key extends Attribute {
        Key(String name) {
            super(name);
        }
    }

    static final Attribute BOLD = new Key("bold");
    static final Attribute SIZE = new Key("size");

    public static void main(String[] args) throws Exception {
        positions();
        iterators();
        attributed();
        errors();
        format();
    }

    static void positions() {
        ParsePosition p = new ParsePosition(3);
        p.setErrorIndex(7);
        System.out.println(p + " " + p.equals(new ParsePosition(3)) + " " + p.hashCode());
        FieldPosition f = new FieldPosition(2);
        f.setBeginIndex(4);
        f.setEndIndex(9);
        System.out.println(f + " " + f.hashCode() + " " + f.equals(new FieldPosition(2)));
        FieldPosition g = new FieldPosition(NumberLikeField.INTEGER, 5);
        System.out.println(g.getField() + " " + (g.getFieldAttribute() == NumberLikeField.INTEGER) + " "
            + new FieldPosition(NumberLikeField.INTEGER).getField());
        ParseException e = new ParseException("bad", 4);
        System.out.println(e.getMessage() + " " + e.getErrorOffset());
    }

    static final class NumberLikeField extends Format.Field {
        static final NumberLikeField INTEGER = new NumberLikeField("integer");

        NumberLikeField(String name) {
            super(name);
        }
    }

    static void iterators() {
        CharacterIterator it = new StringCharacterIterator("hello", 1, 4, 2);
        StringBuilder out = new StringBuilder();
        for (char c = it.first(); c != CharacterIterator.DONE; c = it.next()) {
            out.append(c);
        }
        out.append('|').append(it.getIndex()).append('|');
        for (char c = it.last(); c != CharacterIterator.DONE; c = it.previous()) {
            out.append(c);
        }
        out.append('|').append(it.getIndex()).append('|').append((int) it.current());
        System.out.println(out);
        StringCharacterIterator empty = new StringCharacterIterator("");
        System.out.println((int) empty.first() + " " + (int) empty.last() + " " + empty.getIndex());
        StringCharacterIterator copy = (StringCharacterIterator) it.clone();
        System.out.println(copy.equals(it) + " " + (copy.hashCode() == it.hashCode()));
        copy.setText("xy");
        System.out.println(copy.getBeginIndex() + " " + copy.getEndIndex() + " " + copy.current());
    }

    static void attributed() {
        AttributedString s = new AttributedString("abcdefghij");
        s.addAttribute(BOLD, Boolean.TRUE, 2, 6);
        s.addAttribute(SIZE, 12, 0, 10);
        s.addAttribute(SIZE, 14, 4, 8);
        s.addAttribute(Attribute.LANGUAGE, Locale.US);
        dump(s.getIterator());
        dump(s.getIterator(new Attribute[] { BOLD }));
        dump(s.getIterator(new Attribute[] { SIZE, BOLD }, 3, 9));
        AttributedCharacterIterator it = s.getIterator();
        it.setIndex(5);
        System.out.println(it.getRunStart(BOLD) + " " + it.getRunLimit(BOLD) + " " + it.getRunStart(SIZE) + " "
            + it.getRunLimit(SIZE) + " " + it.getAttribute(SIZE));
        Set<Attribute> both = new HashSet<Attribute>(Arrays.asList(BOLD, SIZE));
        System.out.println(it.getRunStart(both) + " " + it.getRunLimit(both));
        it.setIndex(10);
        System.out.println(it.getRunStart() + " " + it.getRunLimit() + " " + it.getAttributes().size() + " "
            + it.getAttribute(SIZE));
        AttributedString copy = new AttributedString(s.getIterator(), 1, 7);
        dump(copy.getIterator());
        AttributedString onlyBold = new AttributedString(s.getIterator(), 0, 10, new Attribute[] { BOLD });
        dump(onlyBold.getIterator());
        AttributedString notes = new AttributedString("0123456789");
        notes.addAttribute(BOLD, new Annotation("x"), 0, 5);
        notes.addAttribute(SIZE, "same", 0, 3);
        notes.addAttribute(SIZE, "same", 3, 6);
        AttributedCharacterIterator n = notes.getIterator();
        n.setIndex(1);
        System.out.println(n.getRunLimit(BOLD) + " " + n.getRunLimit(SIZE) + " " + n.getAttribute(BOLD));
        dump(new AttributedString(notes.getIterator(), 2, 8).getIterator());
        Map<Attribute, Object> map = new HashMap<Attribute, Object>();
        map.put(BOLD, "yes");
        dump(new AttributedString("xyz", map).getIterator());
        System.out.println(Attribute.LANGUAGE + " " + Attribute.READING + " " + Attribute.INPUT_METHOD_SEGMENT + " "
            + new Annotation(7));
    }

    static void dump(AttributedCharacterIterator it) {
        StringBuilder out = new StringBuilder();
        out.append(it.getBeginIndex()).append('-').append(it.getEndIndex()).append(':');
        List<String> keys = new ArrayList<String>();
        for (Attribute a : it.getAllAttributeKeys()) {
            keys.add(a.toString());
        }
        Collections.sort(keys);
        out.append(keys);
        for (char c = it.first(); c != CharacterIterator.DONE; c = it.setIndex(it.getRunLimit())) {
            out.append(" [").append(it.getRunStart()).append(',').append(it.getRunLimit()).append(')');
            out.append(it.getAttribute(BOLD)).append('/').append(it.getAttribute(SIZE));
        }
        System.out.println(out);
    }

    static void errors() {
        Object[] cases = { "range", "empty", "null", "map" };
        for (Object c : cases) {
            try {
                if (c.equals("range")) {
                    new AttributedString("abc").addAttribute(BOLD, 1, 2, 2);
                } else if (c.equals("empty")) {
                    new AttributedString("").addAttribute(BOLD, 1);
                } else if (c.equals("null")) {
                    new AttributedString("abc").addAttribute(null, 1);
                } else {
                    Map<Attribute, Object> map = new HashMap<Attribute, Object>();
                    map.put(BOLD, 1);
                    new AttributedString("", map);
                }
                System.out.println(c + ": no exception");
            } catch (RuntimeException e) {
                System.out.println(c + ": " + e.getClass().getName() + " " + e.getMessage());
            }
        }
        try {
            new StringCharacterIterator("abc", 2, 1, 1);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            new StringCharacterIterator("abc", 0, 2, 3);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            new StringCharacterIterator("abc").setIndex(4);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
    }

    static void format() throws Exception {
        Format upper = new Format() {
            public StringBuffer format(Object obj, StringBuffer toAppendTo, FieldPosition pos) {
                return toAppendTo.append(obj.toString().toUpperCase());
            }

            public Object parseObject(String source, ParsePosition pos) {
                if (source.startsWith("X", pos.getIndex())) {
                    pos.setIndex(pos.getIndex() + 1);
                    return "x";
                }
                pos.setErrorIndex(pos.getIndex());
                return null;
            }
        };
        System.out.println(upper.format("abc") + " " + upper.parseObject("Xyz"));
        try {
            upper.parseObject("abc");
        } catch (ParseException e) {
            System.out.println(e.getMessage() + " " + e.getErrorOffset());
        }
        AttributedCharacterIterator it = upper.formatToCharacterIterator("ab");
        System.out.println(it.first() + "" + it.next() + " " + it.getAllAttributeKeys().size());
    }
}
