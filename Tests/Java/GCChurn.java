// Allocates far more than the heap can hold (run with a 1 MB maximum): garbage of every
// size, strings and string buffers, while a small table stays reachable throughout.
public class GCChurn {
    public static void main(String[] args) {
        int[][] table = new int[64][];
        for (int i = 0; i < table.length; i++) table[i] = new int[i + 1];
        long total = 0;
        for (int round = 0; round < 4000; round++) {
            byte[] block = new byte[1000 + (round % 50) * 200];
            block[round % block.length] = (byte) round;
            total += block[round % block.length];
            Object[] refs = new Object[16];
            for (int k = 0; k < refs.length; k++) refs[k] = new Integer(round + k);
            total += ((Integer) refs[round % 16]).intValue();
            String text = "round " + round;
            total += text.length();
            int[] row = table[round % table.length];
            row[round % row.length] += 1;
        }
        long rows = 0;
        for (int i = 0; i < table.length; i++)
            for (int j = 0; j < table[i].length; j++) rows += table[i][j] * (long) (i + j + 1);
        System.out.println("total " + total);
        System.out.println("table " + rows);
    }
}
