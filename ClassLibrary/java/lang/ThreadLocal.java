package java.lang;

import java.lang.ref.WeakReference;

/**
 * A variable with a value of its own in every thread. Each thread keeps the values of its
 * thread locals in a small table (Thread.threadLocals) keyed weakly by the ThreadLocal
 * object, so that a thread local nobody refers to any more does not keep its values.
 */
public class ThreadLocal<T> {
    private static int created;

    /**
     * The thread local's number in order of creation. The tables index by its low bits, so
     * consecutive numbers fill a table's buckets evenly.
     */
    final int hash = nextHash();

    public ThreadLocal() {
    }

    private static synchronized int nextHash() {
        return created++;
    }

    /** The value a thread sees before its first set; get calls it once per thread. */
    protected T initialValue() {
        return null;
    }

    @SuppressWarnings("unchecked")
    public T get() {
        Thread thread = Thread.currentThread();
        Values values = valuesOf(thread);
        if (values != null) {
            Values.Entry entry = values.find(this);
            if (entry != null) {
                return (T) entry.value;
            }
        }
        T value = initialValue();
        valuesFor(thread).put(this, value);
        return value;
    }

    public void set(T value) {
        valuesFor(Thread.currentThread()).put(this, value);
    }

    public void remove() {
        Values values = valuesOf(Thread.currentThread());
        if (values != null) {
            values.remove(this);
        }
    }

    /** The thread's table for this kind of thread local, or null. */
    Values valuesOf(Thread thread) {
        return thread.threadLocals;
    }

    /** The thread's table, made when it has none. */
    Values valuesFor(Thread thread) {
        Values values = thread.threadLocals;
        if (values == null) {
            values = new Values();
            thread.threadLocals = values;
        }
        return values;
    }

    /** One thread's values: chained buckets of weakly held keys. Only its thread uses it. */
    static final class Values {
        static final class Entry extends WeakReference<ThreadLocal<?>> {
            final int hash;
            Object value;
            Entry next;

            Entry(ThreadLocal<?> key, Object value, Entry next) {
                super(key);
                this.hash = key.hash;
                this.value = value;
                this.next = next;
            }
        }

        private Entry[] table = new Entry[16];
        private int size;

        Values() {
        }

        /** A copy of a parent thread's inheritable values, each passed through childValue. */
        Values(Values parent) {
            table = new Entry[parent.table.length];
            for (int i = 0; i < parent.table.length; i++) {
                for (Entry e = parent.table[i]; e != null; e = e.next) {
                    ThreadLocal<?> key = e.get();
                    if (key != null) {
                        put(key, ((InheritableThreadLocal<?>) key).childValueOf(e.value));
                    }
                }
            }
        }

        Entry find(ThreadLocal<?> key) {
            int index = key.hash & (table.length - 1);
            Entry previous = null;
            for (Entry e = table[index]; e != null; e = e.next) {
                ThreadLocal<?> k = e.get();
                if (k == key) {
                    return e;
                }
                if (k == null) {
                    unlink(index, previous, e);
                } else {
                    previous = e;
                }
            }
            return null;
        }

        void put(ThreadLocal<?> key, Object value) {
            Entry entry = find(key);
            if (entry != null) {
                entry.value = value;
                return;
            }
            if (size >= table.length * 3 / 4) {
                grow();
            }
            int index = key.hash & (table.length - 1);
            table[index] = new Entry(key, value, table[index]);
            size++;
        }

        void remove(ThreadLocal<?> key) {
            int index = key.hash & (table.length - 1);
            Entry previous = null;
            for (Entry e = table[index]; e != null; e = e.next) {
                ThreadLocal<?> k = e.get();
                if (k == key || k == null) {
                    unlink(index, previous, e);
                    if (k == key) {
                        return;
                    }
                } else {
                    previous = e;
                }
            }
        }

        private void unlink(int index, Entry previous, Entry e) {
            if (previous == null) {
                table[index] = e.next;
            } else {
                previous.next = e.next;
            }
            e.value = null;
            e.clear();
            size--;
        }

        /** Doubles the table, dropping entries whose thread local is gone. */
        private void grow() {
            Entry[] old = table;
            table = new Entry[old.length * 2];
            size = 0;
            for (int i = 0; i < old.length; i++) {
                Entry e = old[i];
                while (e != null) {
                    Entry next = e.next;
                    if (e.get() != null) {
                        int index = e.hash & (table.length - 1);
                        e.next = table[index];
                        table[index] = e;
                        size++;
                    }
                    e = next;
                }
            }
        }
    }
}
