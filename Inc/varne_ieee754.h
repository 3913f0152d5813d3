/*
 * Bit-exact IEEE 754 arithmetic for embedders.
 *
 * The arithmetic, negation, conversion and comparison functions compute binary32
 * (float) and binary64 (double) results with integer instructions only, so they give
 * the same bits on every host, with or without a floating-point unit. There is one
 * rounding mode (to nearest, ties to even), no exception flags and no state.
 * Invalid operations give the default NaN (float 0x7FC00000, double
 * 0x7FF0000000000001, with a sign chosen per operation); integer conversions of
 * out-of-range values and NaNs saturate.
 *
 * The math functions return the same bits as the freely distributable libm
 * algorithms they follow, on every host.
 *
 * Note for x87 hosts: a double returned in an x87 register is converted by the
 * processor; a signalling NaN (such as the default double NaN above) comes back quiet.
 */
#ifndef VARNE_IEEE754_H
#define VARNE_IEEE754_H

#ifdef __cplusplus
extern "C" {
#endif

/* Arithmetic. */
float VarneIEEE754_subsf3(float a, float b);
float VarneIEEE754_mulsf3(float a, float b);
float VarneIEEE754_divsf3(float a, float b);
double VarneIEEE754_adddf3(double a, double b);
double VarneIEEE754_subdf3(double a, double b);
double VarneIEEE754_muldf3(double a, double b);
double VarneIEEE754_divdf3(double a, double b);
float VarneIEEE754_negsf2(float a);
double VarneIEEE754_negdf2(double a);

/* Conversions. */
float VarneIEEE754_truncdfsf2(double a);
double VarneIEEE754_extendsfdf2(float a);
double VarneIEEE754_floatsidf(int i);
double VarneIEEE754_floatdidf(long long i);
float VarneIEEE754_floatsisf(int i);
float VarneIEEE754_floatdisf(long long i);
int VarneIEEE754_fixdfsi(double a);
long long VarneIEEE754_fixdfdi(double a);
unsigned int VarneIEEE754_fixunsdfsi(double a);
unsigned long long VarneIEEE754_fixunsdfdi(double a);
int VarneIEEE754_fixsfsi(float a);
long long VarneIEEE754_fixsfdi(float a);

/* Comparisons: cmp gives -1 (a < b), 0 (a = b) or 1 (a > b or unordered). Read gt as
 * true above zero, ge at zero or above, lt below zero, le at zero or below, eq at zero
 * and ne when not zero: for unordered operands only ne reads true. */
int VarneIEEE754_cmpsf2(float a, float b);
int VarneIEEE754_eqsf2(float a, float b);
int VarneIEEE754_nesf2(float a, float b);
int VarneIEEE754_gtsf2(float a, float b);
int VarneIEEE754_gesf2(float a, float b);
int VarneIEEE754_ltsf2(float a, float b);
int VarneIEEE754_lesf2(float a, float b);
int VarneIEEE754_cmpdf2(double a, double b);
int VarneIEEE754_eqdf2(double a, double b);
int VarneIEEE754_nedf2(double a, double b);
int VarneIEEE754_gtdf2(double a, double b);
int VarneIEEE754_gedf2(double a, double b);
int VarneIEEE754_ltdf2(double a, double b);
int VarneIEEE754_ledf2(double a, double b);

/* Classification. */
#define VARNE_FPCLASS_NAN 0
#define VARNE_FPCLASS_NEGATIVE_INFINITY 2
#define VARNE_FPCLASS_POSITIVE_INFINITY 3
#define VARNE_FPCLASS_NEGATIVE_ZERO 6
#define VARNE_FPCLASS_POSITIVE_ZERO 7
#define VARNE_FPCLASS_NEGATIVE 8
#define VARNE_FPCLASS_POSITIVE 9
int VarneIEEE754_isnan(double x);
int VarneIEEE754_isinf(double x);
int VarneIEEE754_fpclass(double x);

/* Math functions. */
double VarneIEEE754_fabs(double x);
double VarneIEEE754_copysign(double x, double y);
double VarneIEEE754_scalbn(double x, int n);
double VarneIEEE754_floor(double x);
double VarneIEEE754_ceil(double x);
double VarneIEEE754_fmod(double x, double y);
double VarneIEEE754_sqrt(double x);
double VarneIEEE754_sin(double x);
double VarneIEEE754_cos(double x);
double VarneIEEE754_tan(double x);
double VarneIEEE754_asin(double x);
double VarneIEEE754_acos(double x);
double VarneIEEE754_atan(double x);
double VarneIEEE754_atan2(double y, double x);
double VarneIEEE754_exp(double x);
double VarneIEEE754_log(double x);
double VarneIEEE754_pow(double x, double y);

#ifdef __cplusplus
}
#endif

#endif /* VARNE_IEEE754_H */
