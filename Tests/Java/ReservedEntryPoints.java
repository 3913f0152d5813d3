import java.lang.reflect.Field;
import java.nio.MappedByteBuffer;

/** The VM's own entry points refuse application code, directly and through reflection,
 *  while the public classes built on them keep working. */
public class ReservedEntryPoints {
    interface Op {
        Object run() throws Exception;
    }

    static void attempt(String what, Op op) {
        try {
            Object r = op.run();
            System.out.println(what + ": allowed " + r);
        } catch (SecurityException ex) {
            System.out.println(what + ": SecurityException " + ex.getMessage());
        } catch (Exception ex) {
            System.out.println(what + ": " + ex.getClass().getName());
        }
    }

    public static void main(String[] args) {
        attempt("Unsafe.getUnsafe", new Op() {
            public Object run() { return sun.misc.Unsafe.getUnsafe() != null; } });
        attempt("Unsafe.theUnsafe by reflection", new Op() {
            public Object run() throws Exception {
                Field f = sun.misc.Unsafe.class.getDeclaredField("theUnsafe");
                f.setAccessible(true);
                return f.get(null) != null;
            } });
        attempt("Unsafe declared methods", new Op() {
            public Object run() { return sun.misc.Unsafe.class.getDeclaredMethods().length > 0; } });
        attempt("Unsafe public methods", new Op() {
            public Object run() { return sun.misc.Unsafe.class.getMethods().length > 0; } });
        attempt("Unsafe constructor", new Op() {
            public Object run() { return sun.misc.Unsafe.class.getDeclaredConstructors().length; } });
        attempt("VMSupport.unpark", new Op() {
            public Object run() { orvo.lang.VMSupport.unpark(Thread.currentThread()); return "done"; } });
        attempt("VMSupport.parkThreadFor", new Op() {
            public Object run() { orvo.lang.VMSupport.parkThreadFor(1); return "done"; } });
        attempt("VMSupport by reflection", new Op() {
            public Object run() throws Exception {
                return Class.forName("orvo.lang.VMSupport").getMethod("unpark", Thread.class) != null;
            } });
        attempt("DirectByteBuffer declared methods", new Op() {
            public Object run() throws Exception {
                return Class.forName("java.nio.DirectByteBuffer").getDeclaredMethods().length > 0;
            } });
        attempt("MappedByteBuffer public methods", new Op() {
            public Object run() { return MappedByteBuffer.class.getMethods().length > 0; } });
        attempt("MappedByteBuffer declared methods", new Op() {
            public Object run() { return MappedByteBuffer.class.getDeclaredMethods().length > 0; } });
        attempt("direct buffer still works", new Op() {
            public Object run() {
                java.nio.ByteBuffer b = java.nio.ByteBuffer.allocateDirect(16);
                b.putLong(0, 0x1234L);
                return b.getLong(0) == 0x1234L;
            } });
        attempt("atomics still work", new Op() {
            public Object run() { return new java.util.concurrent.atomic.AtomicLong(4).incrementAndGet(); } });
        attempt("LockSupport still works", new Op() {
            public Object run() {
                java.util.concurrent.locks.LockSupport.unpark(Thread.currentThread());
                java.util.concurrent.locks.LockSupport.park();
                java.util.concurrent.locks.LockSupport.parkNanos(-5);
                return "done";
            } });
    }
}
