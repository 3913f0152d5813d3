package orvo.lang.rm;

/** An object heap of its own for a thread, group or loader; this virtual machine makes none. */
public class ObjectHeap {
    ObjectHeap() {
    }
}
