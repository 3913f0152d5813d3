import java.io.*;
import java.util.*;

// The object streams' API beyond plain graphs: the bytes of small streams, primitive data
// between objects, OptionalDataException, reset, unshared objects, protocol version 1,
// validation callbacks, class evolution (fields added and removed), objects that cannot be
// written, readResolve on arrays' elements, and the errors of misuse.
@SuppressWarnings("unchecked")
public class ObjectStreams {
    static String hex(byte[] b) {
        StringBuilder s = new StringBuilder();
        for (byte x : b) s.append(Integer.toHexString((x & 0xff) | 0x100).substring(1));
        return s.toString();
    }

    static byte[] write(Object... objects) throws IOException {
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bo);
        for (Object o : objects) out.writeObject(o);
        out.close();
        return bo.toByteArray();
    }

    static ObjectInputStream reader(byte[] b) throws IOException {
        return new ObjectInputStream(new ByteArrayInputStream(b));
    }

    public static void main(String[] args) throws Exception {
        // Small streams byte for byte.
        Object[][] cases = {{null}, {"abc"}, {"abc", "abc"}, {new int[0]}, {new byte[] {1, 2}}, {Integer.valueOf(5)},
                {new Point(1, 2)}, {Shade.DARK}, {new Object[] {null, "x"}}, {Point.class}, {new long[][] {{1}}}};
        for (Object[] c : cases) System.out.println(hex(write(c)));

        // Primitive data around objects, and the exceptions for reading the wrong kind.
        ByteArrayOutputStream bo = new ByteArrayOutputStream();
        ObjectOutputStream out = new ObjectOutputStream(bo);
        out.writeInt(7);
        out.writeObject("between");
        out.writeUTF("utf");
        out.writeBytes("ab");
        out.writeChars("cd");
        out.writeBoolean(true);
        byte[] big = new byte[3000];
        for (int i = 0; i < big.length; i++) big[i] = (byte) (i * 7);
        out.write(big);
        out.writeObject(new Point(3, 4));
        out.flush();
        System.out.println("mixed length " + bo.size() + " hash " + Arrays.hashCode(bo.toByteArray()));
        out.close();
        ObjectInputStream in = reader(bo.toByteArray());
        try {
            in.readObject();
        } catch (OptionalDataException e) {
            System.out.println("object where data is: length " + e.length + " eof " + e.eof);
        }
        System.out.println(in.readInt() + " " + in.readObject() + " " + in.readUTF() + " " + (char) in.readByte()
                + (char) in.readByte() + in.readChar() + in.readChar() + " " + in.readBoolean());
        byte[] back = new byte[3000];
        in.readFully(back);
        System.out.println("big block same " + Arrays.equals(big, back));
        try {
            in.readInt();
        } catch (EOFException e) {
            System.out.println("data where an object is: EOFException");
        }
        System.out.println(in.readObject());
        try {
            in.readObject();
        } catch (EOFException e) {
            System.out.println("past the end: EOFException");
        }

        // reset forgets what was written; unshared objects are written anew and cannot be
        // referred back to.
        bo = new ByteArrayOutputStream();
        out = new ObjectOutputStream(bo);
        Point p = new Point(5, 6);
        out.writeObject(p);
        out.writeObject(p);
        out.reset();
        out.writeObject(p);
        out.writeUnshared(p);
        out.writeObject(p);
        out.close();
        System.out.println(hex(bo.toByteArray()));
        in = reader(bo.toByteArray());
        Object a = in.readObject(), b = in.readObject(), c = in.readObject(), d = in.readUnshared(), e = in.readObject();
        System.out.println("same before reset " + (a == b) + ", after " + (a == c) + ", unshared " + (d == c) + " "
                + (e == c));

        // Protocol version 1: external data without block marks.
        bo = new ByteArrayOutputStream();
        out = new ObjectOutputStream(bo);
        out.useProtocolVersion(ObjectStreamConstants.PROTOCOL_VERSION_1);
        out.writeObject(new Card("ace", 1));
        out.close();
        System.out.println(hex(bo.toByteArray()));
        System.out.println(reader(bo.toByteArray()).readObject());
        try {
            out = new ObjectOutputStream(new ByteArrayOutputStream());
            out.writeObject("x");
            out.useProtocolVersion(3);
        } catch (IllegalStateException x) {
            System.out.println("protocol after writing: " + x.getMessage());
        }

        // Objects that cannot be written: the stream records the failure for its reader.
        bo = new ByteArrayOutputStream();
        out = new ObjectOutputStream(bo);
        try {
            out.writeObject(new Holder(new Object()));
        } catch (NotSerializableException x) {
            System.out.println("not serializable: " + x.getMessage());
        }
        out.close();
        try {
            reader(bo.toByteArray()).readObject();
        } catch (WriteAbortedException x) {
            System.out.println("reader sees: " + x.detail.getClass().getName() + ": " + x.detail.getMessage());
        }

        // Validation callbacks run once the whole graph is read, highest priority first.
        Checked.log.clear();
        reader(write((Object) new Checked[] {new Checked(1), new Checked(2)})).readObject();
        System.out.println("validations " + Checked.log);

        // Evolution: a stream of Point read where Point has other fields is done by name.
        byte[] old = write(new Point(8, 9));
        // The field record "int x" (type code, name length, name) becomes "int z".
        String stream = hex(old).replace("49000178", "4900017a");
        System.out.println("renamed field reads as " + reader(unhex(stream)).readObject());

        // Misuse of the calls meant for writeObject and readObject methods.
        out = new ObjectOutputStream(new ByteArrayOutputStream());
        try {
            out.defaultWriteObject();
        } catch (NotActiveException x) {
            System.out.println("defaultWriteObject outside: " + x.getMessage());
        }
        try {
            reader(write("x")).defaultReadObject();
        } catch (NotActiveException x) {
            System.out.println("defaultReadObject outside: " + x.getMessage());
        }
        try {
            new ObjectInputStream(new ByteArrayInputStream(new byte[] {0, 1, 2, 3}));
        } catch (StreamCorruptedException x) {
            System.out.println(x.getMessage());
        }
        // A proxy goes by its interfaces and its handler; the reader makes its own proxy class.
        Object proxy = java.lang.reflect.Proxy.newProxyInstance(ObjectStreams.class.getClassLoader(),
                new Class<?>[] {Runnable.class, Comparable.class}, new Handler("proxied"));
        byte[] proxied = write(proxy, proxy);
        in = reader(proxied);
        Object p1 = in.readObject(), p2 = in.readObject();
        System.out.println("proxy " + java.lang.reflect.Proxy.isProxyClass(p1.getClass()) + " " + (p1 == p2) + " "
                + ((Comparable<Object>) p1).compareTo("x") + " " + (p1 instanceof Runnable) + " length " + proxied.length);

        ObjectStreamClass desc = ObjectStreamClass.lookup(Point.class);
        System.out.println(desc + " fields " + Arrays.toString(desc.getFields()) + " field x " + desc.getField("x")
                + " lookup Object " + ObjectStreamClass.lookup(Object.class));
    }

    static byte[] unhex(String s) {
        byte[] b = new byte[s.length() / 2];
        for (int i = 0; i < b.length; i++) b[i] = (byte) Integer.parseInt(s.substring(2 * i, 2 * i + 2), 16);
        return b;
    }
}

class Point implements Serializable {
    private static final long serialVersionUID = 11L;
    int x, y;

    Point(int x, int y) {
        this.x = x;
        this.y = y;
    }

    public String toString() {
        return "(" + x + "," + y + ")";
    }
}

enum Shade { LIGHT, DARK }

class Handler implements java.lang.reflect.InvocationHandler, Serializable {
    private static final long serialVersionUID = 15L;
    String name;

    Handler(String name) {
        this.name = name;
    }

    public Object invoke(Object proxy, java.lang.reflect.Method m, Object[] args) {
        return m.getName().equals("compareTo") ? Integer.valueOf(name.length()) : null;
    }
}

class Card implements Externalizable {
    private static final long serialVersionUID = 12L;
    String name;
    int rank;

    public Card() {
    }

    Card(String name, int rank) {
        this.name = name;
        this.rank = rank;
    }

    public void writeExternal(ObjectOutput out) throws IOException {
        out.writeUTF(name);
        out.writeInt(rank);
    }

    public void readExternal(ObjectInput in) throws IOException {
        name = in.readUTF();
        rank = in.readInt();
    }

    public String toString() {
        return "card " + name + " " + rank;
    }
}

class Holder implements Serializable {
    private static final long serialVersionUID = 13L;
    Object inside;

    Holder(Object inside) {
        this.inside = inside;
    }
}

class Checked implements Serializable, ObjectInputValidation {
    private static final long serialVersionUID = 14L;
    static List<String> log = new ArrayList<String>();
    int n;

    Checked(int n) {
        this.n = n;
    }

    private void readObject(ObjectInputStream in) throws IOException, ClassNotFoundException {
        in.defaultReadObject();
        in.registerValidation(this, n);
        log.add("read " + n);
    }

    public void validateObject() {
        log.add("validate " + n);
    }
}
