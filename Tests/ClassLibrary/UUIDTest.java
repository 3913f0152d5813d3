import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.UUID;

/**
 * UUID: text round trips, the fields of time-based identifiers, variants and versions,
 * signed ordering, equality and hashes, the name-based (MD5) form over names of every
 * length around the digest's block boundaries, the shape of random identifiers (never
 * their values) and the errors of the text form.
 */
public class UUIDTest {
    static String name(Throwable t) {
        String n = t.getClass().getName();
        return n.substring(n.lastIndexOf('.') + 1);
    }

    static String fields(UUID u) {
        StringBuilder b = new StringBuilder(u + " msb=" + Long.toHexString(u.getMostSignificantBits()) + " lsb="
                + Long.toHexString(u.getLeastSignificantBits()) + " version=" + u.version() + " variant=" + u.variant()
                + " hash=" + u.hashCode());
        try {
            b.append(" timestamp=").append(u.timestamp()).append(" clockSequence=").append(u.clockSequence())
                    .append(" node=").append(Long.toHexString(u.node()));
        } catch (UnsupportedOperationException e) {
            b.append(" time fields: ").append(name(e)).append(": ").append(e.getMessage());
        }
        return b.toString();
    }

    static final String[] TEXTS = { "00000000-0000-0000-0000-000000000000", "ffffffff-ffff-ffff-ffff-ffffffffffff",
            "123e4567-e89b-12d3-a456-426614174000", "c232ab00-9414-11ec-b3c8-9f6bdeced846",
            "6ba7b810-9dad-11d1-80b4-00c04fd430c8", "550E8400-E29B-41D4-A716-446655440000",
            "f81d4fae-7dec-11d0-a765-00a0c91e6bf6", "1-2-3-4-5", "0-0-0-0-0", "a-b-c-d-e", "7fffffff-0-1000-c000-1",
            "80000000-0000-3000-e000-000000000001", "00000001-0002-5003-6004-000000000005", "12345-abcde-1234-5678-9" };

    static void texts() {
        for (String s : TEXTS) {
            UUID u = UUID.fromString(s);
            UUID back = UUID.fromString(u.toString());
            System.out.println(s + " -> " + fields(u) + " round trip " + back.equals(u));
        }
        long[][] bits = { { 0, 0 }, { -1, -1 }, { Long.MIN_VALUE, Long.MAX_VALUE }, { 0x1234L, 0xc000000000000000L },
                { 0x00000000000011d1L, 0x8000000000000001L }, { 0x0123456789abcdefL, 0xfedcba9876543210L } };
        for (long[] b : bits) {
            UUID u = new UUID(b[0], b[1]);
            System.out.println("bits " + fields(u) + " equals fromString " + u.equals(UUID.fromString(u.toString())));
        }
    }

    static void ordering() {
        List<UUID> list = new ArrayList<UUID>();
        for (String s : TEXTS) {
            list.add(UUID.fromString(s));
        }
        list.add(new UUID(Long.MIN_VALUE, 0));
        list.add(new UUID(-1, Long.MIN_VALUE));
        list.add(new UUID(-1, Long.MAX_VALUE));
        list.add(new UUID(0, -1));
        Collections.sort(list);
        System.out.println("sorted (signed halves):");
        for (UUID u : list) {
            System.out.println("  " + u);
        }
        UUID a = new UUID(5, 7);
        UUID b = new UUID(5, 7);
        System.out.println("equal " + a.equals(b) + " same hash " + (a.hashCode() == b.hashCode()) + " compare "
                + a.compareTo(b) + " vs (5,8) " + a.compareTo(new UUID(5, 8)) + " vs (4,9) " + a.compareTo(new UUID(4, 9))
                + " equals null " + a.equals(null) + " equals string " + a.equals(a.toString()));
    }

    static void names() {
        StringBuilder name = new StringBuilder();
        for (int n = 0; n <= 140; n++) {
            byte[] bytes = new byte[n];
            for (int i = 0; i < n; i++) {
                bytes[i] = (byte) (i * 31 + 7);
            }
            UUID u = UUID.nameUUIDFromBytes(bytes);
            if (n < 4 || (n >= 54 && n <= 66) || (n >= 118 && n <= 130) || n % 20 == 0) {
                System.out.println("name of " + n + " bytes " + u + " version " + u.version() + " variant " + u.variant());
            }
            name.append((char) ('a' + n % 26));
        }
        String[] texts = { "", "a", "abc", "message digest", "abcdefghijklmnopqrstuvwxyz",
                "The quick brown fox jumps over the lazy dog", "www.example.com" };
        for (String t : texts) {
            byte[] b = new byte[t.length()];
            for (int i = 0; i < b.length; i++) {
                b[i] = (byte) t.charAt(i);
            }
            System.out.println("name \"" + t + "\" " + UUID.nameUUIDFromBytes(b));
        }
        byte[] big = new byte[10000];
        for (int i = 0; i < big.length; i++) {
            big[i] = (byte) (i ^ (i >> 8));
        }
        System.out.println("name of 10000 bytes " + UUID.nameUUIDFromBytes(big));
    }

    static void random() {
        List<UUID> seen = new ArrayList<UUID>();
        boolean shape = true;
        for (int i = 0; i < 50; i++) {
            UUID u = UUID.randomUUID();
            shape &= u.version() == 4 && u.variant() == 2 && u.toString().length() == 36;
            seen.add(u);
        }
        Collections.sort(seen);
        int duplicates = 0;
        for (int i = 1; i < seen.size(); i++) {
            if (seen.get(i).equals(seen.get(i - 1))) {
                duplicates++;
            }
        }
        System.out.println("random: version 4, variant 2, 36 characters " + shape + " duplicates " + duplicates);
    }

    static void errors() {
        String[] bad = { "1-2-3-4", "1-2-3-4-5-6", "123e4567e89b12d3a456426614174000", "--------", "",
                "0123456789-0123456789-0123456789-0123456789", "123e4567-e89b-12d3-a456-4266141740001" };
        for (String s : bad) {
            try {
                System.out.println("\"" + s + "\" -> " + UUID.fromString(s));
            } catch (IllegalArgumentException e) {
                // Number parsing messages are the VM's own; the UUID's own are compared.
                boolean own = !(e instanceof NumberFormatException);
                System.out.println("\"" + s + "\" threw " + name(e) + (own ? ": " + e.getMessage() : ""));
            }
        }
        String[] badDigits = { "1-2-3-4-g", "x-0-0-0-0", "1-2-3-4-", "-1-2-3-4" };
        for (String s : badDigits) {
            try {
                System.out.println("\"" + s + "\" -> " + UUID.fromString(s));
            } catch (NumberFormatException e) {
                System.out.println("\"" + s + "\" threw " + name(e));
            }
        }
        try {
            UUID.fromString(null);
        } catch (NullPointerException e) {
            System.out.println("null threw " + name(e));
        }
    }

    public static void main(String[] args) {
        texts();
        ordering();
        names();
        random();
        errors();
    }
}
