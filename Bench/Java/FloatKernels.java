/**
 * Floating-point kernels of Kernels, in FP-strict code: every double product and quotient
 * must be the correctly rounded IEEE 754 result.
 */
strictfp class FloatKernels {
    // A small scientific mix in the manner of the classic numeric benchmarks: successive
    // over-relaxation on a 32x32 grid, a sparse matrix-vector product in compressed rows,
    // and a dense LU factorisation of an 8x8 matrix with partial pivoting.
    static long sciMark(int rounds) {
        int n = 32;
        double[][] grid = new double[n][n];
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) grid[i][j] = ((i * 31 + j * 17) % 101) / 101.0;
        int rows = 200, perRow = 5;
        int[] column = new int[rows * perRow];
        int[] start = new int[rows + 1];
        double[] value = new double[rows * perRow];
        for (int r = 0; r < rows; r++) {
            start[r] = r * perRow;
            for (int k = 0; k < perRow; k++) {
                column[r * perRow + k] = (r * 7 + k * 13) % rows;
                value[r * perRow + k] = 1.0 / (1 + r + k);
            }
        }
        start[rows] = rows * perRow;
        double[] x = new double[rows];
        double[] y = new double[rows];
        for (int i = 0; i < rows; i++) x[i] = i / (double) rows;
        double[][] a = new double[8][8];
        int[] pivot = new int[8];
        double check = 0;
        for (int round = 0; round < rounds; round++) {
            double omega = 1.25, quarter = omega * 0.25, rest = 1.0 - omega;
            for (int i = 1; i < n - 1; i++) {
                double[] above = grid[i - 1], row = grid[i], below = grid[i + 1];
                for (int j = 1; j < n - 1; j++)
                    row[j] = quarter * (above[j] + below[j] + row[j - 1] + row[j + 1]) + rest * row[j];
            }
            for (int r = 0; r < rows; r++) {
                double sum = 0;
                for (int k = start[r]; k < start[r + 1]; k++) sum += value[k] * x[column[k]];
                y[r] = sum;
            }
            for (int i = 0; i < 8; i++)
                for (int j = 0; j < 8; j++) a[i][j] = ((i + 1) * (j + 3) + round % 7) / (1.0 + ((i * j) & 3));
            check += lu(a, pivot) + y[round % rows] + grid[n / 2][n / 2];
        }
        return Double.doubleToLongBits(check);
    }

    static double lu(double[][] a, int[] pivot) {
        int n = a.length;
        for (int j = 0; j < n; j++) {
            int p = j;
            double largest = Math.abs(a[j][j]);
            for (int i = j + 1; i < n; i++) {
                double v = Math.abs(a[i][j]);
                if (v > largest) { p = i; largest = v; }
            }
            pivot[j] = p;
            if (p != j) { double[] t = a[p]; a[p] = a[j]; a[j] = t; }
            if (a[j][j] == 0) continue;
            double inverse = 1.0 / a[j][j];
            for (int i = j + 1; i < n; i++) {
                double factor = a[i][j] * inverse;
                a[i][j] = factor;
                for (int k = j + 1; k < n; k++) a[i][k] -= factor * a[j][k];
            }
        }
        double diagonal = 1;
        for (int j = 0; j < n; j++) diagonal *= a[j][j];
        return diagonal;
    }

    // Products and quotients whose results are subnormal doubles: the case where an x87
    // unit must take care to round only once.
    static long subnormalMath(int n) {
        double tiny = 0x1.8p-1030, scale = 0x1.fffp-40;
        long sum = 0;
        for (int i = 0; i < n; i++) {
            double p = tiny * (1.0 + (i & 1023) * 0x1p-10);
            double q = p * scale;
            double r = p / (3.0 + (i & 7));
            sum += Double.doubleToRawLongBits(q) ^ Double.doubleToRawLongBits(r);
        }
        return sum;
    }
}
