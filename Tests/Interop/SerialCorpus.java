import java.io.*;
import java.util.Arrays;

// The object graphs the serialization interoperability test writes on one VM and reads on
// the other. Classes are top-level and declare no nested classes, so that compilers that
// differ in the synthetic members they add still give the same default serial version UIDs.
public class SerialCorpus {
    static int serialConstructorRuns;
    static int baseConstructorRuns;

    static Object[] corpus() {
        Node a = new Node(1, "first");
        Node b = new Node(2, a);
        a.next = b;
        b.next = a;
        Node lone = new Node(3, null);
        AllPrims p = new AllPrims();
        p.z = true;
        p.b = -128;
        p.c = '\u20ac';
        p.s = -32768;
        p.i = Integer.MIN_VALUE;
        p.j = Long.MAX_VALUE;
        p.f = -0.0f;
        p.d = Double.NaN;
        StringBuilder longText = new StringBuilder();
        for (int i = 0; i < 70000; i++) longText.append(i % 7 == 0 ? '\u00e9' : (char) ('a' + i % 26));
        longText.append('\u0000').append('\u4e2d');
        String shared = "shared text";
        int[][] jagged = {{1, 2, 3}, {}, null, {-4}};
        Object[] mixed = {Integer.valueOf(7), Long.valueOf(-8), Double.valueOf(2.5), Boolean.TRUE,
                Character.valueOf('x'), Short.valueOf((short) 3), Byte.valueOf((byte) -1), Float.valueOf(1.25f), shared,
                shared, jagged};
        Derived derived = new Derived(41);
        Custom custom = new Custom(5, 99);
        Ext ext = new Ext("external", 12);
        Money money = new Money(12345);
        Persistent persistent = new Persistent(3, "named");
        Leaf leaf = new Leaf();
        leaf.a = 1;
        leaf.b = "middle";
        leaf.c = 2.0;
        long[] longs = {Long.MIN_VALUE, 0, 1};
        char[] chars = "chars\u0000\uffff".toCharArray();
        boolean[] flags = {true, false, true};
        double[][][] cube = {{{1.0}, {2.0, 3.0}}};
        String[][] names = {{"x", shared}, {null}};
        return new Object[] {a, lone, p, longText.toString(), mixed, derived, custom, ext, money, Singleton.INSTANCE,
                Color.GREEN, Op.PLUS, Op.TIMES, persistent, leaf, longs, chars, flags, cube, names, String.class,
                Integer.TYPE, Node.class, shared, new Object[] {Color.GREEN, Color.RED, Op.PLUS}};
    }

    static String show(Object o) {
        if (o == null) return "null";
        if (o instanceof Object[]) return Arrays.deepToString((Object[]) o);
        if (o instanceof long[]) return Arrays.toString((long[]) o);
        if (o instanceof char[]) return Arrays.toString((char[]) o).replace("\u0000", "\\0").replace("\uffff", "\\uffff");
        if (o instanceof boolean[]) return Arrays.toString((boolean[]) o);
        if (o instanceof String) {
            String s = (String) o;
            if (s.length() > 100) return "string of " + s.length() + " chars, hash " + s.hashCode();
            return "'" + s + "'";
        }
        if (o instanceof Class) return "class " + ((Class<?>) o).getName();
        return o.toString();
    }

    static void write(String file) throws IOException {
        ObjectOutputStream out = new ObjectOutputStream(new FileOutputStream(file));
        Object[] all = corpus();
        out.writeInt(all.length);
        for (int i = 0; i < all.length; i++) {
            out.writeObject(all[i]);
            if (i == 3) {
                out.writeUTF("primitive data between objects");
                out.writeDouble(Math.PI);
            }
        }
        out.writeObject(all);
        out.close();
    }

    static void read(String file) throws Exception {
        ObjectInputStream in = new ObjectInputStream(new FileInputStream(file));
        int n = in.readInt();
        Object[] got = new Object[n];
        for (int i = 0; i < n; i++) {
            got[i] = in.readObject();
            System.out.println(i + ": " + show(got[i]));
            if (i == 3) System.out.println("   data: " + in.readUTF() + " " + in.readDouble());
        }
        Object[] again = (Object[]) in.readObject();
        boolean same = true;
        for (int i = 0; i < n; i++) same &= again[i] == got[i];
        Node a = (Node) got[0];
        System.out.println("cycle: " + (a.next.next == a) + ", back-references same: " + same
                + ", singleton kept: " + (got[9] == Singleton.INSTANCE) + ", enum identity: " + (got[10] == Color.GREEN)
                + ", shared string: " + (((Object[]) got[4])[8] == ((Object[]) got[4])[9]));
        System.out.println("serializable constructors run: " + serialConstructorRuns + ", base constructors run: "
                + baseConstructorRuns);
        System.out.println("end: " + in.read());
    }

    // Reads each file and prints what happened, one line a file.
    static void hostile(String[] files) {
        for (String f : files) {
            String what;
            try {
                ObjectInputStream in = new ObjectInputStream(new FileInputStream(f));
                int n = in.readInt();
                for (int i = 0; i < n; i++) {
                    in.readObject();
                    if (i == 3) {
                        in.readUTF();
                        in.readDouble();
                    }
                }
                in.readObject();
                what = "ok";
            } catch (Throwable t) {
                what = t.getClass().getName();
            }
            System.out.println(new File(f).getName() + " " + what);
        }
        System.out.println("serializable constructors run: " + serialConstructorRuns);
    }

    // Reads one object and prints its class or what was thrown.
    static void one(String file) {
        try {
            Object o = new ObjectInputStream(new FileInputStream(file)).readObject();
            System.out.println(o == null ? "null" : o.getClass().getName());
        } catch (Throwable t) {
            System.out.println(t.getClass().getName());
        }
    }

    static void suids() {
        Class<?>[] classes = {Node.class, AllPrims.class, Derived.class, Custom.class, Ext.class, Money.class,
                MoneyForm.class, Leaf.class, Middle.class, Top.class, Marker.class, WithStatics.class, Shapes.class,
                Modifiers.class, Color.class, Op.class, int[].class, String[].class, Node[].class, long[][].class,
                Object[].class, Integer.class, String.class, Number.class};
        for (Class<?> c : classes) {
            ObjectStreamClass d = ObjectStreamClass.lookup(c);
            System.out.println(c.getName() + " " + (d == null ? "not serializable" : d.getSerialVersionUID() + " "
                    + Arrays.toString(d.getFields())));
        }
    }

    public static void main(String[] args) throws Exception {
        if (args[0].equals("write")) write(args[1]);
        else if (args[0].equals("read")) read(args[1]);
        else if (args[0].equals("suids")) suids();
        else if (args[0].equals("one")) one(args[1]);
        else hostile(Arrays.copyOfRange(args, 1, args.length));
    }
}

class Node implements Serializable {
    int id;
    Object payload;
    Node next;

    Node(int id, Object payload) {
        this.id = id;
        this.payload = payload;
        SerialCorpus.serialConstructorRuns++;
    }

    public String toString() {
        return "Node" + id + "(" + (payload instanceof Node ? "Node" + ((Node) payload).id : SerialCorpus.show(payload))
                + ", next " + (next == null ? "none" : "Node" + next.id) + ")";
    }
}

class AllPrims implements Serializable {
    private static final long serialVersionUID = 42L;
    boolean z;
    byte b;
    char c;
    short s;
    int i;
    long j;
    float f;
    double d;

    public String toString() {
        return "prims " + z + " " + b + " " + (int) c + " " + s + " " + i + " " + j + " " + f + " " + d;
    }
}

class Base {
    int baseValue;

    Base() {
        baseValue = 7;
        SerialCorpus.baseConstructorRuns++;
    }
}

class Derived extends Base implements Serializable {
    int own;

    Derived(int own) {
        this.own = own;
        baseValue = 100;
        SerialCorpus.serialConstructorRuns++;
    }

    public String toString() {
        return "derived own=" + own + " base=" + baseValue;
    }
}

class Custom implements Serializable {
    private static final long serialVersionUID = 3L;
    transient int secret;
    int visible;

    Custom(int secret, int visible) {
        this.secret = secret;
        this.visible = visible;
    }

    private void writeObject(ObjectOutputStream out) throws IOException {
        out.defaultWriteObject();
        out.writeInt(secret * 2);
        out.writeUTF("custom data");
        out.writeObject(new int[] {secret, visible});
        byte[] big = new byte[1500];
        for (int i = 0; i < big.length; i++) big[i] = (byte) i;
        out.write(big);
    }

    private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
        in.defaultReadObject();
        secret = in.readInt() / 2;
        String text = in.readUTF();
        int[] pair = (int[]) in.readObject();
        byte[] big = new byte[1500];
        in.readFully(big);
        if (!text.equals("custom data") || pair[0] != secret || big[1499] != (byte) 1499) throw new InvalidObjectException("bad");
    }

    public String toString() {
        return "custom secret=" + secret + " visible=" + visible;
    }
}

class Ext implements Externalizable {
    String text;
    int number;

    public Ext() {
    }

    Ext(String text, int number) {
        this.text = text;
        this.number = number;
    }

    public void writeExternal(ObjectOutput out) throws IOException {
        out.writeUTF(text);
        out.writeInt(number);
        out.writeObject(Color.BLUE);
    }

    public void readExternal(ObjectInput in) throws IOException, ClassNotFoundException {
        text = in.readUTF();
        number = in.readInt();
        if (in.readObject() != Color.BLUE) throw new InvalidObjectException("bad color");
    }

    public String toString() {
        return "ext " + text + " " + number;
    }
}

class Money implements Serializable {
    private static final long serialVersionUID = 4L;
    long cents;

    Money(long cents) {
        this.cents = cents;
    }

    Object writeReplace() {
        return new MoneyForm(cents);
    }

    public String toString() {
        return "money " + cents;
    }
}

class MoneyForm implements Serializable {
    private static final long serialVersionUID = 5L;
    long amount;

    MoneyForm(long amount) {
        this.amount = amount;
    }

    Object readResolve() {
        return new Money(amount);
    }
}

class Singleton implements Serializable {
    private static final long serialVersionUID = 6L;
    static final Singleton INSTANCE = new Singleton();

    private Object readResolve() {
        return INSTANCE;
    }

    public String toString() {
        return "singleton";
    }
}

enum Color { RED, GREEN, BLUE }

enum Op {
    PLUS { int apply(int a, int b) { return a + b; } },
    TIMES { int apply(int a, int b) { return a * b; } };

    abstract int apply(int a, int b);
}

class Persistent implements Serializable {
    private static final long serialVersionUID = 7L;
    private static final ObjectStreamField[] serialPersistentFields = {
        new ObjectStreamField("count", Integer.TYPE), new ObjectStreamField("label", String.class),
        new ObjectStreamField("extra", Double.TYPE)};
    transient int n;
    transient String name;

    Persistent(int n, String name) {
        this.n = n;
        this.name = name;
    }

    private void writeObject(ObjectOutputStream out) throws IOException {
        ObjectOutputStream.PutField f = out.putFields();
        f.put("count", n);
        f.put("label", name);
        f.put("extra", 0.5);
        out.writeFields();
    }

    private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
        ObjectInputStream.GetField f = in.readFields();
        n = f.get("count", -1);
        name = (String) f.get("label", null);
        if (f.get("extra", 0.0) != 0.5) throw new InvalidObjectException("extra");
    }

    public String toString() {
        return "persistent " + n + " " + name;
    }
}

class Top implements Serializable {
    int a;
}

class Middle extends Top {
    String b;

    private void writeObject(ObjectOutputStream out) throws IOException {
        out.defaultWriteObject();
        out.writeInt(a * 10);
    }

    private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
        in.defaultReadObject();
        if (in.readInt() != a * 10) throw new InvalidObjectException("middle");
    }
}

class Leaf extends Middle {
    double c;

    public String toString() {
        return "leaf " + a + " " + b + " " + c;
    }
}

interface Marker extends Serializable {
    int size();
}

class WithStatics implements Serializable {
    static int[] table = new int[3];
    public static final int CONSTANT = 5;
    private static int hidden;
    protected volatile long counter;
    transient Object cache;

    public synchronized void touch() {
    }

    protected static native void neverCalled();
}

abstract class Shapes implements Serializable, Comparable<Shapes> {
    public Shapes() {
    }

    Shapes(int x) {
    }

    private Shapes(String s) {
    }

    public abstract double area();

    public int compareTo(Shapes o) {
        return 0;
    }
}

final class Modifiers implements Serializable, Cloneable {
    public int a;
    private int b;
    protected String c;
    final long d = 1;

    public static void f(int[] x, String[][] y) {
    }

    final double g(double v) {
        return v;
    }
}
