// A long-lived table whose entries are replaced by new objects over and over, with garbage
// in between: under the young generation the table becomes old early and every entry
// stored later is young, so each store into it must leave its card for the collector.
// Run on its own and, under -Xgengc with frequent collections, by the stress tests.
public class GCYoungTable {
    static final class Entry {
        final int key;
        final String name;
        Entry link;
        Entry(int key, Entry link) {
            this.key = key;
            this.name = "e" + key;
            this.link = link;
        }
    }

    static Object[] table = new Object[512];
    static Entry[] chains = new Entry[64];

    static long check() {
        long sum = 0;
        for (int i = 0; i < table.length; i++) {
            Entry e = (Entry) table[i];
            if (e == null) continue;
            if (e.key % table.length != i || !e.name.equals("e" + e.key)) throw new RuntimeException("bad entry " + i);
            sum += e.key;
        }
        for (int i = 0; i < chains.length; i++) {
            for (Entry e = chains[i]; e != null; e = e.link) sum += e.name.length();
        }
        return sum;
    }

    public static void main(String[] args) {
        long total = 0;
        for (int round = 0; round < 40; round++) {
            for (int i = 0; i < 400; i++) {
                int key = round * 400 + i;
                table[key % table.length] = new Entry(key, null);
                Entry head = chains[key % chains.length];
                chains[key % chains.length] = new Entry(key, head != null && head.link != null ? head.link.link : head);
                StringBuilder garbage = new StringBuilder();
                garbage.append(key).append('-').append(round);
                total += garbage.length();
            }
            total += check();
        }
        System.out.println("total " + total);
        System.out.println("last " + check());
    }
}
