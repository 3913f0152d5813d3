// Reduction of an argument by multiples of pi/2. Medium arguments subtract n * pi/2 in
// pieces of 33 bits (Cody and Waite); large ones multiply by the bits of 2/pi that
// matter (Payne and Hanek).
#include "Numeric/SoftFloat/ooDoubleWords.h"
#include "Numeric/Math/ooFPUPrecision.h"
#include "Numeric/Math/ooMath.h"

namespace {

// 2/pi in 24-bit pieces.
const int32_t kTwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163,
    0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129,
    0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C,
    0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF,
    0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292,
    0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3,
    0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA,
    0x73A8C9, 0x60E27B, 0xC08C6B,
};

// High words of n * pi/2 for n = 1 to 32: an argument that shares one with its nearest
// multiple needs the longer reduction.
const int32_t kNpio2High[] = {
    0x3FF921FB, 0x400921FB, 0x4012D97C, 0x401921FB, 0x401F6A7A, 0x4022D97C, 0x4025FDBB,
    0x402921FB, 0x402C463A, 0x402F6A7A, 0x4031475C, 0x4032D97C, 0x40346B9C, 0x4035FDBB,
    0x40378FDB, 0x403921FB, 0x403AB41B, 0x403C463A, 0x403DD85A, 0x403F6A7A, 0x40407E4C,
    0x4041475C, 0x4042106C, 0x4042D97C, 0x4043A28C, 0x40446B9C, 0x404534AC, 0x4045FDBB,
    0x4046C6CB, 0x40478FDB, 0x404858EB, 0x404921FB,
};

const double kTwo24 = 1.67772160000000000000e+07;
const double kTwoM24 = 5.96046447753906250000e-08;
const double kInvPio2 = 6.36619772367581382433e-01;  // 0x3FE45F30, 0x6DC9C883
const double kPio2_1 = 1.57079632673412561417e+00;   // 0x3FF921FB, 0x54400000
const double kPio2_1t = 6.07710050650619224932e-11;  // 0x3DD0B461, 0x1A626331
const double kPio2_2 = 6.07710050630396597660e-11;   // 0x3DD0B461, 0x1A600000
const double kPio2_2t = 2.02226624879595063154e-21;  // 0x3BA3198A, 0x2E037073
const double kPio2_3 = 2.02226624871116645580e-21;   // 0x3BA3198A, 0x2E000000
const double kPio2_3t = 8.47842766036889956997e-32;  // 0x397B839A, 0x252049C1

// Terms in the sum of the large reduction, per precision.
const int kInitJk[] = {2, 3, 4, 6};

// pi/2 in pieces of 24 bits.
const double kPIo2[] = {
    1.57079625129699707031e+00,  // 0x3FF921FB, 0x40000000
    7.54978941586159635335e-08,  // 0x3E74442D, 0x00000000
    5.39030252995776476554e-15,  // 0x3CF84698, 0x80000000
    3.28200341580791294123e-22,  // 0x3B78CC51, 0x60000000
    1.27065575308067607349e-29,  // 0x39F01B83, 0x80000000
    1.22933308981111328932e-36,  // 0x387A2520, 0x40000000
    2.73370053816464559624e-44,  // 0x36E38222, 0x80000000
    2.16741683877804819444e-51,  // 0x3569F31D, 0x00000000
};

// Near +-pi/2: one step with n = +-1.
int ReduceNearPio2(double x, int32_t hx, int32_t ix, double* y) {
    double sign = hx > 0 ? 1.0 : -1.0;
    double z = x - sign * kPio2_1;
    if (ix != 0x3FF921FB) {  // 33 + 53 bits of pi are enough
        y[0] = z - sign * kPio2_1t;
        y[1] = (z - y[0]) - sign * kPio2_1t;
    } else {  // near pi/2: use 33 + 33 + 53 bits
        z -= sign * kPio2_2;
        y[0] = z - sign * kPio2_2t;
        y[1] = (z - y[0]) - sign * kPio2_2t;
    }
    return hx > 0 ? 1 : -1;
}

// One more round of the medium reduction with the next 33 bits of pi/2 (piece) and its
// tail: r - w becomes the new remainder.
double ReduceFurther(double fn, double piece, double tail, double* r, double* w) {
    double t = *r;
    *w = fn * piece;
    *r = t - *w;
    *w = fn * tail - ((t - *r) - *w);
    return *r - *w;
}

int ReduceMedium(double x, int32_t hx, int32_t ix, double* y) {
    double t = ooMath::Fabs(x);
    int n = ooTruncateToInt(t * kInvPio2 + 0.5);
    double fn = double(n);
    double r = t - fn * kPio2_1;
    double w = fn * kPio2_1t;  // first round, good to 85 bits
    if (n < 32 && ix != kNpio2High[n - 1]) {
        y[0] = r - w;
    } else {
        int32_t j = ix >> 20;
        y[0] = r - w;
        int32_t i = j - ((HighWord(y[0]) >> 20) & 0x7FF);
        if (i > 16) {  // second round, good to 118 bits
            y[0] = ReduceFurther(fn, kPio2_2, kPio2_2t, &r, &w);
            i = j - ((HighWord(y[0]) >> 20) & 0x7FF);
            if (i > 49) y[0] = ReduceFurther(fn, kPio2_3, kPio2_3t, &r, &w);  // 151 bits
        }
    }
    y[1] = (r - y[0]) - w;
    if (hx < 0) {
        y[0] = -y[0];
        y[1] = -y[1];
        return -n;
    }
    return n;
}

int ReduceLarge(double x, int32_t hx, int32_t ix, double* y) {
    // z = scalbn(|x|, ilogb(x) - 23), split into three 24-bit pieces.
    uint32_t lx = LowWord(x);
    int32_t e0 = (ix >> 20) - 1046;
    double z = DoubleFromWords(uint32_t(ix) - ExponentBits(e0), lx);
    double tx[3];
    for (int i = 0; i < 2; i++) {
        tx[i] = double(ooTruncateToInt(z));
        z = (z - tx[i]) * kTwo24;
    }
    tx[2] = z;
    int nx = 3;
    while (nx > 1 && tx[nx - 1] == 0.0) nx--;
    int n = ooMath::KernelRemPio2(tx, y, e0, nx, 2);
    if (hx < 0) {
        y[0] = -y[0];
        y[1] = -y[1];
        return -n;
    }
    return n;
}

}  // namespace

namespace ooMath {

int RemPio2(double x, double* y) {
    int32_t hx = HighWord(x);
    int32_t ix = hx & 0x7FFFFFFF;
    if (ix <= 0x3FE921FB) {  // |x| <= pi/4: nothing to reduce
        y[0] = x;
        y[1] = 0;
        return 0;
    }
    if (ix < 0x4002D97C) return ReduceNearPio2(x, hx, ix, y);  // |x| < 3pi/4
    if (ix <= 0x413921FB) return ReduceMedium(x, hx, ix, y);   // |x| <~ 2^19 pi/2
    if (ix >= 0x7FF00000) {                                    // infinity or NaN
        y[0] = y[1] = x - x;
        return 0;
    }
    return ReduceLarge(x, hx, ix, y);
}

int KernelRemPio2(const double* x, double* y, int e0, int nx, int precision) {
    int32_t iq[20];
    double f[20], fq[20], q[20];
    int jk = kInitJk[precision];
    int jp = jk;
    int jx = nx - 1;
    int jv = (e0 - 3) / 24;
    if (jv < 0) jv = 0;
    int q0 = e0 - 24 * (jv + 1);

    // f[0..jx+jk] = the pieces of 2/pi that meet x.
    int j = jv - jx;
    int m = jx + jk;
    for (int i = 0; i <= m; i++, j++) f[i] = j < 0 ? 0.0 : double(kTwoOverPi[j]);
    for (int i = 0; i <= jk; i++) {
        double fw = 0.0;
        for (j = 0; j <= jx; j++) fw += x[j] * f[jx + i - j];
        q[i] = fw;
    }

    int jz = jk;
    double z;
    int n;
    int32_t ih;
    for (;;) {
        // Distill q[] into iq[] in reverse order.
        int i = 0;
        z = q[jz];
        for (j = jz; j > 0; i++, j--) {
            double fw = double(ooTruncateToInt(kTwoM24 * z));
            iq[i] = ooTruncateToInt(z - kTwo24 * fw);
            z = q[j - 1] + fw;
        }
        // The integral part n and the fraction.
        z = Scalbn(z, q0);
        z -= 8.0 * Floor(z * 0.125);
        n = ooTruncateToInt(z);
        z -= double(n);
        ih = 0;
        if (q0 > 0) {  // iq[jz-1] holds integral bits
            i = iq[jz - 1] >> (24 - q0);
            n += i;
            iq[jz - 1] -= i << (24 - q0);
            ih = iq[jz - 1] >> (23 - q0);
        } else if (q0 == 0) {
            ih = iq[jz - 1] >> 23;
        } else if (z >= 0.5) {
            ih = 2;
        }
        if (ih > 0) {  // q > 0.5
            n += 1;
            int32_t carry = 0;
            for (i = 0; i < jz; i++) {
                j = iq[i];
                if (carry == 0) {
                    if (j != 0) {
                        carry = 1;
                        iq[i] = 0x1000000 - j;
                    }
                } else {
                    iq[i] = 0xFFFFFF - j;
                }
            }
            if (q0 == 1) iq[jz - 1] &= 0x7FFFFF;
            if (q0 == 2) iq[jz - 1] &= 0x3FFFFF;
            if (ih == 2) {
                z = 1.0 - z;
                if (carry != 0) z -= Scalbn(1.0, q0);
            }
        }
        if (z != 0.0) break;
        // All bits so far cancelled: when the low pieces are zero too, take more of
        // 2/pi and try again.
        j = 0;
        for (i = jz - 1; i >= jk; i--) j |= iq[i];
        if (j != 0) break;
        int k = 1;
        while (iq[jk - k] == 0) k++;
        for (i = jz + 1; i <= jz + k; i++) {
            f[jx + i] = double(kTwoOverPi[jv + i]);
            double fw = 0.0;
            for (j = 0; j <= jx; j++) fw += x[j] * f[jx + i - j];
            q[i] = fw;
        }
        jz += k;
    }

    // Chop off zero terms, or break z into 24-bit pieces.
    if (z == 0.0) {
        jz -= 1;
        q0 -= 24;
        while (iq[jz] == 0) {
            jz--;
            q0 -= 24;
        }
    } else {
        z = Scalbn(z, -q0);
        if (z >= kTwo24) {
            double fw = double(ooTruncateToInt(kTwoM24 * z));
            iq[jz] = ooTruncateToInt(z - kTwo24 * fw);
            jz += 1;
            q0 += 24;
            iq[jz] = ooTruncateToInt(fw);
        } else {
            iq[jz] = ooTruncateToInt(z);
        }
    }

    // q[] = the fraction as doubles, then fq[] = q[] times pi/2.
    double fw = Scalbn(1.0, q0);
    for (int i = jz; i >= 0; i--) {
        q[i] = fw * double(iq[i]);
        fw *= kTwoM24;
    }
    for (int i = jz; i >= 0; i--) {
        fw = 0.0;
        for (int k = 0; k <= jp && k <= jz - i; k++) fw += kPIo2[k] * q[i + k];
        fq[jz - i] = fw;
    }

    // Only the double result (two pieces) is needed here.
    fw = 0.0;
    for (int i = jz; i >= 0; i--) fw += fq[i];
    y[0] = ih == 0 ? fw : -fw;
    fw = fq[0] - fw;
    for (int i = 1; i <= jz; i++) fw += fq[i];
    y[1] = ih == 0 ? fw : -fw;
    return n & 7;
}

}  // namespace ooMath
