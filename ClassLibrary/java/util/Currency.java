package java.util;

/**
 * A currency, by its ISO 4217 code; one instance per code. The tables below hold every
 * code with its default number of fraction digits (-1 where none applies), the currency of
 * each ISO 3166 country, and the symbols that differ from the code.
 */
public final class Currency implements java.io.Serializable {
    /** Four characters per currency: the code and its fraction digits ('-' for -1), space-separated. */
    private static final String CURRENCIES = ""
            + "ADP0 AED2 AFA2 AFN2 ALL2 AMD2 ANG2 AOA2 ARS2 ATS2 AUD2 AWG2 AYM2 AZM2 AZN2 BAM2 "
            + "BBD2 BDT2 BEF0 BGL2 BGN2 BHD3 BIF0 BMD2 BND2 BOB2 BOV2 BRL2 BSD2 BTN2 BWP2 BYB0 "
            + "BYN2 BYR0 BZD2 CAD2 CDF2 CHE2 CHF2 CHW2 CLF4 CLP0 CNY2 COP2 COU2 CRC2 CSD2 CUC2 "
            + "CUP2 CVE2 CYP2 CZK2 DEM2 DJF0 DKK2 DOP2 DZD2 EEK2 EGP2 ERN2 ESP0 ETB2 EUR2 FIM2 "
            + "FJD2 FKP2 FRF2 GBP2 GEL2 GHC2 GHS2 GIP2 GMD2 GNF0 GRD0 GTQ2 GWP2 GYD2 HKD2 HNL2 "
            + "HRK2 HTG2 HUF2 IDR2 IEP2 ILS2 INR2 IQD3 IRR2 ISK0 ITL0 JMD2 JOD3 JPY0 KES2 KGS2 "
            + "KHR2 KMF0 KPW2 KRW0 KWD3 KYD2 KZT2 LAK2 LBP2 LKR2 LRD2 LSL2 LTL2 LUF0 LVL2 LYD3 "
            + "MAD2 MDL2 MGA2 MGF0 MKD2 MMK2 MNT2 MOP2 MRO2 MRU2 MTL2 MUR2 MVR2 MWK2 MXN2 MXV2 "
            + "MYR2 MZM2 MZN2 NAD2 NGN2 NIO2 NLG2 NOK2 NPR2 NZD2 OMR3 PAB2 PEN2 PGK2 PHP2 PKR2 "
            + "PLN2 PTE0 PYG0 QAR2 ROL0 RON2 RSD2 RUB2 RUR2 RWF0 SAR2 SBD2 SCR2 SDD2 SDG2 SEK2 "
            + "SGD2 SHP2 SIT2 SKK2 SLE2 SLL2 SOS2 SRD2 SRG2 SSP2 STD2 STN2 SVC2 SYP2 SZL2 THB2 "
            + "TJS2 TMM2 TMT2 TND3 TOP2 TPE0 TRL0 TRY2 TTD2 TWD2 TZS2 UAH2 UGX0 USD2 USN2 USS2 "
            + "UYI0 UYU2 UZS2 VEB2 VED2 VEF2 VES2 VND0 VUV0 WST2 XAD2 XAF0 XAG- XAU- XBA- XBB- "
            + "XBC- XBD- XCD2 XCG2 XDR- XFO- XFU- XOF0 XPD- XPF0 XPT- XSU- XTS- XUA- XXX- YER2 "
            + "YUM2 ZAR2 ZMK2 ZMW2 ZWD2 ZWG2 ZWL2 ZWN2 ZWR2 "
            ;

    /** Five characters per country: its code and its currency's ('---': none), space-separated. */
    private static final String COUNTRIES = ""
            + "ADEUR AEAED AFAFN AGXCD AIXCD ALALL AMAMD AOAOA AQ--- ARARS ASUSD ATEUR AUAUD AWAWG AXEUR AZAZN "
            + "BABAM BBBBD BDBDT BEEUR BFXOF BGEUR BHBHD BIBIF BJXOF BLEUR BMBMD BNBND BOBOB BQUSD BRBRL BSBSD "
            + "BTBTN BVNOK BWBWP BYBYN BZBZD CACAD CCAUD CDCDF CFXAF CGXAF CHCHF CIXOF CKNZD CLCLP CMXAF CNCNY "
            + "COCOP CRCRC CUCUP CVCVE CWXCG CXAUD CYEUR CZCZK DEEUR DJDJF DKDKK DMXCD DODOP DZDZD ECUSD EEEUR "
            + "EGEGP EHMAD ERERN ESEUR ETETB FIEUR FJFJD FKFKP FMUSD FODKK FREUR GAXAF GBGBP GDXCD GEGEL GFEUR "
            + "GGGBP GHGHS GIGIP GLDKK GMGMD GNGNF GPEUR GQXAF GREUR GSGBP GTGTQ GUUSD GWXOF GYGYD HKHKD HMAUD "
            + "HNHNL HREUR HTHTG HUHUF IDIDR IEEUR ILILS IMGBP ININR IOUSD IQIQD IRIRR ISISK ITEUR JEGBP JMJMD "
            + "JOJOD JPJPY KEKES KGKGS KHKHR KIAUD KMKMF KNXCD KPKPW KRKRW KWKWD KYKYD KZKZT LALAK LBLBP LCXCD "
            + "LICHF LKLKR LRLRD LSLSL LTEUR LUEUR LVEUR LYLYD MAMAD MCEUR MDMDL MEEUR MFEUR MGMGA MHUSD MKMKD "
            + "MLXOF MMMMK MNMNT MOMOP MPUSD MQEUR MRMRU MSXCD MTEUR MUMUR MVMVR MWMWK MXMXN MYMYR MZMZN NANAD "
            + "NCXPF NEXOF NFAUD NGNGN NINIO NLEUR NONOK NPNPR NRAUD NUNZD NZNZD OMOMR PAPAB PEPEN PFXPF PGPGK "
            + "PHPHP PKPKR PLPLN PMEUR PNNZD PRUSD PSILS PTEUR PWUSD PYPYG QAQAR REEUR RORON RSRSD RURUB RWRWF "
            + "SASAR SBSBD SCSCR SDSDG SESEK SGSGD SHSHP SIEUR SJNOK SKEUR SLSLE SMEUR SNXOF SOSOS SRSRD SSSSP "
            + "STSTN SVSVC SXXCG SYSYP SZSZL TCUSD TDXAF TFEUR TGXOF THTHB TJTJS TKNZD TLUSD TMTMT TNTND TOTOP "
            + "TRTRY TTTTD TVAUD TWTWD TZTZS UAUAH UGUGX UMUSD USUSD UYUYU UZUZS VAEUR VCXCD VEVES VGUSD VIUSD "
            + "VNVND VUVUV WFXPF WSWST YEYER YTEUR ZAZAR ZMZMW ZWZWG "
            ;

    /** The symbols that are not the code itself, in the root locale and in English: code, root, English. */
    private static final String[] SYMBOLS = {
            "AUD", "A$", "A$", "BRL", "R$", "R$", "CAD", "CA$", "CA$", "CNY", "CN\u00a5", "CN\u00a5",
            "EUR", "\u20ac", "\u20ac", "GBP", "\u00a3", "\u00a3", "HKD", "HK$", "HK$", "ILS", "\u20aa", "\u20aa",
            "INR", "\u20b9", "\u20b9", "JPY", "JP\u00a5", "\u00a5", "KRW", "\u20a9", "\u20a9", "MXN", "MX$", "MX$",
            "NZD", "NZ$", "NZ$", "PHP", "\u20b1", "\u20b1", "TWD", "NT$", "NT$", "USD", "US$", "$",
            "VND", "\u20ab", "\u20ab", "XAF", "FCFA", "FCFA", "XCD", "EC$", "EC$", "XOF", "F\u202fCFA", "F\u202fCFA",
            "XPF", "CFPF", "CFPF", "XXX", "\u00a4", "\u00a4" };

    private static final HashMap<String, Currency> instances = new HashMap<String, Currency>();

    private final String currencyCode;
    private final transient int defaultFractionDigits;

    private Currency(String currencyCode, int defaultFractionDigits) {
        this.currencyCode = currencyCode;
        this.defaultFractionDigits = defaultFractionDigits;
    }

    public static Currency getInstance(String currencyCode) {
        synchronized (instances) {
            Currency c = instances.get(currencyCode);
            if (c == null) {
                int at = find(CURRENCIES, currencyCode, 5);
                if (at < 0) {
                    throw new IllegalArgumentException("The input currency code: \"" + currencyCode
                            + "\" is not a valid ISO 4217 code");
                }
                char digits = CURRENCIES.charAt(at + 3);
                c = new Currency(currencyCode, digits == '-' ? -1 : digits - '0');
                instances.put(currencyCode, c);
            }
            return c;
        }
    }

    /**
     * The currency of an ISO 3166 country code, null for a country without one, or
     * IllegalArgumentException naming the locale for a code that is not a country's.
     */
    private static Currency forCountry(String country, Locale locale) {
        int at = country.length() == 2 ? find(COUNTRIES, country, 6) : -1;
        if (at < 0) {
            throw new IllegalArgumentException("The country of the input locale: \"" + locale
                    + "\" is not a valid ISO 3166 country code");
        }
        String code = COUNTRIES.substring(at + 2, at + 5);
        return code.equals("---") ? null : getInstance(code);
    }

    /** Where an entry starting with key begins in a table of fixed-width entries, or -1. */
    private static int find(String table, String key, int stride) {
        if (key.length() != (stride == 5 ? 3 : 2)) {
            return -1;
        }
        for (int at = table.indexOf(key); at >= 0; at = table.indexOf(key, at + 1)) {
            if (at % stride == 0) {
                return at;
            }
        }
        return -1;
    }

    public String getCurrencyCode() {
        return currencyCode;
    }

    /** The currency of the locale's country, null for a country without one. */
    public static Currency getInstance(Locale locale) {
        return forCountry(locale.getCountry(), locale);
    }

    public String getSymbol() {
        return getSymbol(Locale.getDefault());
    }

    /**
     * The symbol in English (of the United States, or without a country) or else the root
     * locale's; the class library has no symbols for other locales.
     */
    public String getSymbol(Locale locale) {
        boolean english = locale.getLanguage().equals("en")
            && (locale.getCountry().length() == 0 || locale.getCountry().equals("US"));
        return symbolIn(english);
    }

    /**
     * The symbol for the root locale (english false) or for English (true).
     */
    private String symbolIn(boolean english) {
        for (int i = 0; i < SYMBOLS.length; i += 3) {
            if (SYMBOLS[i].equals(currencyCode)) {
                return SYMBOLS[i + (english ? 2 : 1)];
            }
        }
        return currencyCode;
    }

    public int getDefaultFractionDigits() {
        return defaultFractionDigits;
    }

    public String toString() {
        return currencyCode;
    }

    /** Deserialized currencies are the one instance of their code. */
    private Object readResolve() {
        return getInstance(currencyCode);
    }
}
