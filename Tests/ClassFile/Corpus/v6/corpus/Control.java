package corpus;

// Control flow of every shape: switches, loops, handlers, monitors, wide locals and
// increments, arrays of several dimensions.
public abstract class Control {
    private final Object lock = new Object();
    private int total;

    public static int dense(int k) {
        switch (k) {
        case 1: return 10;
        case 2: return 20;
        case 3: return 30;
        case 4: return 40;
        default: return -1;
        }
    }

    public static int sparse(int k) {
        switch (k) {
        case -1000000: return 1;
        case 7: return 2;
        case 65536: return 3;
        default: return 0;
        }
    }

    public int guarded(int n) throws Exception, InterruptedException {
        int result = 0;
        try {
            synchronized (lock) {
                for (int i = 0; i < n; i++) {
                    result += i;
                    if (result > 1000) throw new IllegalStateException();
                }
            }
        } catch (IllegalArgumentException e) {
            result = -1;
        } catch (RuntimeException e) {
            result = -2;
        } finally {
            total += result;
        }
        return result;
    }

    public synchronized int sync() { return total; }

    // Only computes on its argument: the monitor is not needed.
    public synchronized int pure(int a) { return a * 3 + 1; }

    // More than 256 local slots: the late locals need wide loads, stores and increments.
    public static long wide(long a, double b) {
        int v000 = (int) a + 0, v001 = (int) a + 1, v002 = (int) a + 2, v003 = (int) a + 3, v004 = (int) a + 4, v005 = (int) a + 5, v006 = (int) a + 6, v007 = (int) a + 7, v008 = (int) a + 8, v009 = (int) a + 9;
        int v010 = (int) a + 10, v011 = (int) a + 11, v012 = (int) a + 12, v013 = (int) a + 13, v014 = (int) a + 14, v015 = (int) a + 15, v016 = (int) a + 16, v017 = (int) a + 17, v018 = (int) a + 18, v019 = (int) a + 19;
        int v020 = (int) a + 20, v021 = (int) a + 21, v022 = (int) a + 22, v023 = (int) a + 23, v024 = (int) a + 24, v025 = (int) a + 25, v026 = (int) a + 26, v027 = (int) a + 27, v028 = (int) a + 28, v029 = (int) a + 29;
        int v030 = (int) a + 30, v031 = (int) a + 31, v032 = (int) a + 32, v033 = (int) a + 33, v034 = (int) a + 34, v035 = (int) a + 35, v036 = (int) a + 36, v037 = (int) a + 37, v038 = (int) a + 38, v039 = (int) a + 39;
        int v040 = (int) a + 40, v041 = (int) a + 41, v042 = (int) a + 42, v043 = (int) a + 43, v044 = (int) a + 44, v045 = (int) a + 45, v046 = (int) a + 46, v047 = (int) a + 47, v048 = (int) a + 48, v049 = (int) a + 49;
        int v050 = (int) a + 50, v051 = (int) a + 51, v052 = (int) a + 52, v053 = (int) a + 53, v054 = (int) a + 54, v055 = (int) a + 55, v056 = (int) a + 56, v057 = (int) a + 57, v058 = (int) a + 58, v059 = (int) a + 59;
        int v060 = (int) a + 60, v061 = (int) a + 61, v062 = (int) a + 62, v063 = (int) a + 63, v064 = (int) a + 64, v065 = (int) a + 65, v066 = (int) a + 66, v067 = (int) a + 67, v068 = (int) a + 68, v069 = (int) a + 69;
        int v070 = (int) a + 70, v071 = (int) a + 71, v072 = (int) a + 72, v073 = (int) a + 73, v074 = (int) a + 74, v075 = (int) a + 75, v076 = (int) a + 76, v077 = (int) a + 77, v078 = (int) a + 78, v079 = (int) a + 79;
        int v080 = (int) a + 80, v081 = (int) a + 81, v082 = (int) a + 82, v083 = (int) a + 83, v084 = (int) a + 84, v085 = (int) a + 85, v086 = (int) a + 86, v087 = (int) a + 87, v088 = (int) a + 88, v089 = (int) a + 89;
        int v090 = (int) a + 90, v091 = (int) a + 91, v092 = (int) a + 92, v093 = (int) a + 93, v094 = (int) a + 94, v095 = (int) a + 95, v096 = (int) a + 96, v097 = (int) a + 97, v098 = (int) a + 98, v099 = (int) a + 99;
        int v100 = (int) a + 100, v101 = (int) a + 101, v102 = (int) a + 102, v103 = (int) a + 103, v104 = (int) a + 104, v105 = (int) a + 105, v106 = (int) a + 106, v107 = (int) a + 107, v108 = (int) a + 108, v109 = (int) a + 109;
        int v110 = (int) a + 110, v111 = (int) a + 111, v112 = (int) a + 112, v113 = (int) a + 113, v114 = (int) a + 114, v115 = (int) a + 115, v116 = (int) a + 116, v117 = (int) a + 117, v118 = (int) a + 118, v119 = (int) a + 119;
        int v120 = (int) a + 120, v121 = (int) a + 121, v122 = (int) a + 122, v123 = (int) a + 123, v124 = (int) a + 124, v125 = (int) a + 125, v126 = (int) a + 126, v127 = (int) a + 127, v128 = (int) a + 128, v129 = (int) a + 129;
        int v130 = (int) a + 130, v131 = (int) a + 131, v132 = (int) a + 132, v133 = (int) a + 133, v134 = (int) a + 134, v135 = (int) a + 135, v136 = (int) a + 136, v137 = (int) a + 137, v138 = (int) a + 138, v139 = (int) a + 139;
        int v140 = (int) a + 140, v141 = (int) a + 141, v142 = (int) a + 142, v143 = (int) a + 143, v144 = (int) a + 144, v145 = (int) a + 145, v146 = (int) a + 146, v147 = (int) a + 147, v148 = (int) a + 148, v149 = (int) a + 149;
        int v150 = (int) a + 150, v151 = (int) a + 151, v152 = (int) a + 152, v153 = (int) a + 153, v154 = (int) a + 154, v155 = (int) a + 155, v156 = (int) a + 156, v157 = (int) a + 157, v158 = (int) a + 158, v159 = (int) a + 159;
        int v160 = (int) a + 160, v161 = (int) a + 161, v162 = (int) a + 162, v163 = (int) a + 163, v164 = (int) a + 164, v165 = (int) a + 165, v166 = (int) a + 166, v167 = (int) a + 167, v168 = (int) a + 168, v169 = (int) a + 169;
        int v170 = (int) a + 170, v171 = (int) a + 171, v172 = (int) a + 172, v173 = (int) a + 173, v174 = (int) a + 174, v175 = (int) a + 175, v176 = (int) a + 176, v177 = (int) a + 177, v178 = (int) a + 178, v179 = (int) a + 179;
        int v180 = (int) a + 180, v181 = (int) a + 181, v182 = (int) a + 182, v183 = (int) a + 183, v184 = (int) a + 184, v185 = (int) a + 185, v186 = (int) a + 186, v187 = (int) a + 187, v188 = (int) a + 188, v189 = (int) a + 189;
        int v190 = (int) a + 190, v191 = (int) a + 191, v192 = (int) a + 192, v193 = (int) a + 193, v194 = (int) a + 194, v195 = (int) a + 195, v196 = (int) a + 196, v197 = (int) a + 197, v198 = (int) a + 198, v199 = (int) a + 199;
        int v200 = (int) a + 200, v201 = (int) a + 201, v202 = (int) a + 202, v203 = (int) a + 203, v204 = (int) a + 204, v205 = (int) a + 205, v206 = (int) a + 206, v207 = (int) a + 207, v208 = (int) a + 208, v209 = (int) a + 209;
        int v210 = (int) a + 210, v211 = (int) a + 211, v212 = (int) a + 212, v213 = (int) a + 213, v214 = (int) a + 214, v215 = (int) a + 215, v216 = (int) a + 216, v217 = (int) a + 217, v218 = (int) a + 218, v219 = (int) a + 219;
        int v220 = (int) a + 220, v221 = (int) a + 221, v222 = (int) a + 222, v223 = (int) a + 223, v224 = (int) a + 224, v225 = (int) a + 225, v226 = (int) a + 226, v227 = (int) a + 227, v228 = (int) a + 228, v229 = (int) a + 229;
        int v230 = (int) a + 230, v231 = (int) a + 231, v232 = (int) a + 232, v233 = (int) a + 233, v234 = (int) a + 234, v235 = (int) a + 235, v236 = (int) a + 236, v237 = (int) a + 237, v238 = (int) a + 238, v239 = (int) a + 239;
        int v240 = (int) a + 240, v241 = (int) a + 241, v242 = (int) a + 242, v243 = (int) a + 243, v244 = (int) a + 244, v245 = (int) a + 245, v246 = (int) a + 246, v247 = (int) a + 247, v248 = (int) a + 248, v249 = (int) a + 249;
        int v250 = (int) a + 250, v251 = (int) a + 251, v252 = (int) a + 252, v253 = (int) a + 253, v254 = (int) a + 254, v255 = (int) a + 255, v256 = (int) a + 256, v257 = (int) a + 257, v258 = (int) a + 258, v259 = (int) a + 259;
        int v260 = (int) a + 260, v261 = (int) a + 261, v262 = (int) a + 262, v263 = (int) a + 263, v264 = (int) a + 264, v265 = (int) a + 265, v266 = (int) a + 266, v267 = (int) a + 267, v268 = (int) a + 268, v269 = (int) a + 269;
        long far = a * 3;
        double farD = b * 2;
        v269 += 1000;
        far += 7;
        farD -= 1;
        long sum = far + (long) farD;
        sum += v000 + v001 + v002 + v003 + v004 + v005 + v006 + v007 + v008 + v009;
        sum += v010 + v011 + v012 + v013 + v014 + v015 + v016 + v017 + v018 + v019;
        sum += v020 + v021 + v022 + v023 + v024 + v025 + v026 + v027 + v028 + v029;
        sum += v030 + v031 + v032 + v033 + v034 + v035 + v036 + v037 + v038 + v039;
        sum += v040 + v041 + v042 + v043 + v044 + v045 + v046 + v047 + v048 + v049;
        sum += v050 + v051 + v052 + v053 + v054 + v055 + v056 + v057 + v058 + v059;
        sum += v060 + v061 + v062 + v063 + v064 + v065 + v066 + v067 + v068 + v069;
        sum += v070 + v071 + v072 + v073 + v074 + v075 + v076 + v077 + v078 + v079;
        sum += v080 + v081 + v082 + v083 + v084 + v085 + v086 + v087 + v088 + v089;
        sum += v090 + v091 + v092 + v093 + v094 + v095 + v096 + v097 + v098 + v099;
        sum += v100 + v101 + v102 + v103 + v104 + v105 + v106 + v107 + v108 + v109;
        sum += v110 + v111 + v112 + v113 + v114 + v115 + v116 + v117 + v118 + v119;
        sum += v120 + v121 + v122 + v123 + v124 + v125 + v126 + v127 + v128 + v129;
        sum += v130 + v131 + v132 + v133 + v134 + v135 + v136 + v137 + v138 + v139;
        sum += v140 + v141 + v142 + v143 + v144 + v145 + v146 + v147 + v148 + v149;
        sum += v150 + v151 + v152 + v153 + v154 + v155 + v156 + v157 + v158 + v159;
        sum += v160 + v161 + v162 + v163 + v164 + v165 + v166 + v167 + v168 + v169;
        sum += v170 + v171 + v172 + v173 + v174 + v175 + v176 + v177 + v178 + v179;
        sum += v180 + v181 + v182 + v183 + v184 + v185 + v186 + v187 + v188 + v189;
        sum += v190 + v191 + v192 + v193 + v194 + v195 + v196 + v197 + v198 + v199;
        sum += v200 + v201 + v202 + v203 + v204 + v205 + v206 + v207 + v208 + v209;
        sum += v210 + v211 + v212 + v213 + v214 + v215 + v216 + v217 + v218 + v219;
        sum += v220 + v221 + v222 + v223 + v224 + v225 + v226 + v227 + v228 + v229;
        sum += v230 + v231 + v232 + v233 + v234 + v235 + v236 + v237 + v238 + v239;
        sum += v240 + v241 + v242 + v243 + v244 + v245 + v246 + v247 + v248 + v249;
        sum += v250 + v251 + v252 + v253 + v254 + v255 + v256 + v257 + v258 + v259;
        sum += v260 + v261 + v262 + v263 + v264 + v265 + v266 + v267 + v268 + v269;
        return sum;
    }

    public static Object arrays(int n) {
        int[][][] cube = new int[n][n][];
        Object o = cube;
        if (o instanceof int[][][]) return (int[][][]) o;
        return new String[n];
    }

    protected abstract void hook(long a, double b, Object c);

    public native int peek(int address);
}
