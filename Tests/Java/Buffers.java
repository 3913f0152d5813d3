import java.nio.BufferOverflowException;
import java.nio.BufferUnderflowException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.CharBuffer;
import java.nio.DoubleBuffer;
import java.nio.FloatBuffer;
import java.nio.IntBuffer;
import java.nio.InvalidMarkException;
import java.nio.LongBuffer;
import java.nio.ReadOnlyBufferException;
import java.nio.ShortBuffer;

/** Heap and direct buffers: byte order, views, slices, duplicates, compaction, overlapping moves. */
public class Buffers {
    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static String state(java.nio.Buffer b) {
        return "pos " + b.position() + " lim " + b.limit() + " cap " + b.capacity() + " rem " + b.remaining()
               + " ro " + b.isReadOnly() + " direct " + b.isDirect();
    }

    static String bytes(ByteBuffer b) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < b.limit(); i++) {
            sb.append(b.get(i)).append(' ');
        }
        return sb.toString();
    }

    interface Op {
        Object run();
    }

    static void attempt(String what, Op op) {
        try {
            show(what, op.run());
        } catch (RuntimeException ex) {
            show(what, ex.getClass().getName());
        }
    }

    static void orders(String kind, ByteBuffer b) {
        show(kind + " initial order", b.order() + " " + state(b));
        b.putInt(0x01020304).putLong(0x1122334455667788L).putShort((short) -2).putChar('\u20ac');
        b.putFloat(1.5f).putDouble(-0.1);
        show(kind + " big endian", bytes(b));
        b.order(ByteOrder.LITTLE_ENDIAN);
        show(kind + " reread little", Integer.toHexString(b.getInt(0)) + " " + Long.toHexString(b.getLong(4)) + " "
             + b.getShort(12) + " " + (int) b.getChar(14) + " " + b.getFloat(16) + " " + b.getDouble(20));
        b.clear();
        b.putInt(0x01020304).putLong(0x1122334455667788L).putShort((short) -2).putChar('\u20ac');
        b.putFloat(1.5f).putDouble(-0.1);
        show(kind + " little endian", bytes(b));
        b.order(ByteOrder.BIG_ENDIAN);
    }

    static void views(String kind, ByteBuffer b) {
        for (int i = 0; i < b.capacity(); i++) {
            b.put(i, (byte) (i * 37 + 5));
        }
        b.position(3);
        IntBuffer ib = b.asIntBuffer();
        show(kind + " int view", state(ib) + " " + ib.order() + " " + ib.get(0) + " " + ib.get(ib.limit() - 1));
        ib.put(1, -7);
        show(kind + " int view wrote", bytes(b));
        b.order(ByteOrder.LITTLE_ENDIAN);
        LongBuffer lb = b.asLongBuffer();
        ShortBuffer sb = b.asShortBuffer();
        CharBuffer cb = b.asCharBuffer();
        FloatBuffer fb = b.asFloatBuffer();
        DoubleBuffer db = b.asDoubleBuffer();
        show(kind + " little views", lb.order() + " " + lb.get(0) + " " + sb.get(2) + " " + (int) cb.get(3) + " "
             + fb.get(1) + " " + db.get(0));
        show(kind + " view states", state(lb) + " / " + state(sb) + " / " + state(cb));
        ShortBuffer ro = b.asReadOnlyBuffer().order(ByteOrder.BIG_ENDIAN).asShortBuffer();
        show(kind + " read-only view", state(ro) + " " + ro.get(0));
        final ShortBuffer fro = ro;
        attempt(kind + " write read-only view", new Op() { public Object run() { return fro.put((short) 1); } });
        b.order(ByteOrder.BIG_ENDIAN);
        b.clear();
    }

    static void slices(String kind, ByteBuffer b) {
        for (int i = 0; i < b.capacity(); i++) {
            b.put(i, (byte) i);
        }
        b.position(4).limit(20);
        ByteBuffer s = b.slice();
        show(kind + " slice", state(s) + " " + s.get(0) + " " + s.get(15));
        s.put(0, (byte) 99);
        show(kind + " slice shares", b.get(4));
        ByteBuffer d = b.duplicate();
        d.position(10).mark();
        d.position(12);
        d.reset();
        show(kind + " duplicate", state(d) + " " + state(b));
        b.position(6);
        b.compact();
        show(kind + " compacted", state(b) + " " + bytes(b));
        b.clear();
        b.position(5).mark();
        b.position(2);
        final ByteBuffer fb = b;
        attempt(kind + " reset below mark", new Op() {
            public Object run() { fb.reset(); return "reset"; } });
        b.flip();
        show(kind + " flip", state(b));
        b.rewind();
        b.clear();
    }

    static void moves(String kind, ByteBuffer b) {
        for (int i = 0; i < b.capacity(); i++) {
            b.put(i, (byte) i);
        }
        // Copy a buffer onto a later stretch of its own memory and onto an earlier one.
        ByteBuffer src = b.duplicate();
        src.position(0).limit(20);
        b.position(5);
        b.put(src);
        show(kind + " forward overlap", bytes(b));
        for (int i = 0; i < b.capacity(); i++) {
            b.put(i, (byte) i);
        }
        src = b.duplicate();
        src.position(5).limit(25);
        b.position(0);
        b.put(src);
        show(kind + " backward overlap", bytes(b));
        byte[] arr = new byte[10];
        b.position(3);
        b.get(arr, 2, 6);
        show(kind + " bulk get", java.util.Arrays.toString(arr) + " " + state(b));
        b.clear();
        b.put(new byte[] {9, 8, 7}, 1, 2);
        show(kind + " bulk put", state(b) + " " + b.get(0) + " " + b.get(1));
        b.clear();
    }

    static void errors(String kind, final ByteBuffer b) {
        b.clear();
        attempt(kind + " get past limit", new Op() { public Object run() { return b.get(b.limit()); } });
        attempt(kind + " getLong at end", new Op() { public Object run() { return b.getLong(b.limit() - 7); } });
        attempt(kind + " relative overflow", new Op() {
            public Object run() { b.position(b.limit() - 2); return b.putInt(1); } });
        attempt(kind + " relative underflow", new Op() {
            public Object run() { b.position(b.limit() - 2); return b.getInt(); } });
        attempt(kind + " negative position", new Op() { public Object run() { return b.position(-1); } });
        attempt(kind + " limit past capacity", new Op() { public Object run() { return b.limit(b.capacity() + 1); } });
        attempt(kind + " reset without mark", new Op() { public Object run() { b.clear(); return b.reset(); } });
        attempt(kind + " bulk get bad range", new Op() {
            public Object run() { return b.get(new byte[4], 3, 2); } });
        attempt(kind + " read-only put", new Op() {
            public Object run() { return b.asReadOnlyBuffer().put((byte) 1); } });
        attempt(kind + " read-only array", new Op() { public Object run() { return b.asReadOnlyBuffer().array(); } });
        attempt(kind + " put itself", new Op() { public Object run() { return b.put(b); } });
        b.clear();
    }

    static void exercise(String kind, ByteBuffer b) {
        orders(kind, b);
        b.clear();
        views(kind, b);
        slices(kind, b);
        moves(kind, b);
        errors(kind, b);
        show(kind + " hasArray", b.hasArray() + " " + b.equals(b.duplicate()) + " "
             + b.compareTo(ByteBuffer.allocate(b.capacity())));
    }

    static void typed() {
        IntBuffer ib = IntBuffer.allocate(8);
        ib.put(new int[] {5, 4, 3, 2, 1});
        ib.flip();
        show("int buffer", ib + " " + ib.get() + " " + ib.slice().get(0) + " " + ib.hasArray() + " " + ib.order());
        CharBuffer cb = CharBuffer.wrap("hello buffers");
        show("char wrap", cb + " " + cb.length() + " " + cb.subSequence(2, 5) + " " + cb.isReadOnly());
        CharBuffer cw = CharBuffer.allocate(6);
        cw.put("abc").flip();
        show("char buffer", cw.toString() + " " + cw.charAt(1) + " " + cw.compareTo(CharBuffer.wrap("abd")));
        LongBuffer lb = LongBuffer.wrap(new long[] {1, 2, 3, 4}, 1, 2);
        show("long wrap", lb + " " + lb.get() + " " + lb.arrayOffset());
        DoubleBuffer db = DoubleBuffer.wrap(new double[] {Double.NaN, 0.0, -0.0});
        show("double equals", db.equals(DoubleBuffer.wrap(new double[] {Double.NaN, 0.0, -0.0})) + " "
             + db.compareTo(DoubleBuffer.wrap(new double[] {Double.NaN, 0.0, 0.0})));
        show("native order is an order", ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN
             || ByteOrder.nativeOrder() == ByteOrder.BIG_ENDIAN);
        try {
            ByteBuffer.allocateDirect(-1);
            show("negative capacity", "no exception");
        } catch (IllegalArgumentException ex) {
            show("negative capacity", "IllegalArgumentException");
        }
        try {
            ByteBuffer.wrap(new byte[2]).putShort((short) 1).put((byte) 1);
        } catch (BufferOverflowException ex) {
            show("overflow", "BufferOverflowException");
        }
        try {
            ByteBuffer.wrap(new byte[0]).get();
        } catch (BufferUnderflowException ex) {
            show("underflow", "BufferUnderflowException");
        }
        try {
            ByteBuffer.allocate(1).reset();
        } catch (InvalidMarkException ex) {
            show("no mark", "InvalidMarkException");
        }
        try {
            ByteBuffer.allocate(1).asReadOnlyBuffer().put(0, (byte) 1);
        } catch (ReadOnlyBufferException ex) {
            show("read-only", "ReadOnlyBufferException");
        }
    }

    public static void main(String[] args) {
        exercise("heap", ByteBuffer.allocate(48));
        exercise("direct", ByteBuffer.allocateDirect(48));
        exercise("wrapped", ByteBuffer.wrap(new byte[60], 6, 48).slice());
        ByteBuffer direct = ByteBuffer.allocateDirect(1 << 16);
        long sum = 0;
        for (int i = 0; i < direct.capacity() / 8; i++) {
            direct.putLong(i * 0x0101010101010101L);
        }
        direct.flip();
        while (direct.hasRemaining()) {
            sum += direct.getLong();
        }
        show("direct sum", sum);
        typed();
    }
}
