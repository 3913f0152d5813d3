package java.util;

import java.io.IOException;
import java.io.InputStream;

/**
 * Locale-specific objects by key. getBundle finds the bundles of a base name for the
 * candidate locales of the wanted one (language, country and variant dropped one by one,
 * down to the base bundle) and chains each to the next one found, so that a key missing
 * from a specific bundle is looked up in its parents. Bundles are kept per base name,
 * locale and class loader, so that getBundle answers the same objects again.
 */
public abstract class ResourceBundle {
    protected ResourceBundle parent;
    /** The locale getBundle loaded this bundle for; null for a bundle made otherwise. */
    private Locale locale;

    /** Stands in the cache for a bundle that does not exist. */
    private static final Object NONE = new Object();
    /** Bundles by class loader (held weakly), then by base name and locale. */
    private static final WeakHashMap<ClassLoader, HashMap<String, Object>> cache =
            new WeakHashMap<ClassLoader, HashMap<String, Object>>();

    public ResourceBundle() {
    }

    public final Object getObject(String key) {
        if (key == null) {
            throw new NullPointerException();
        }
        // A key no bundle holds is reported by the last bundle of the chain.
        ResourceBundle last = this;
        for (ResourceBundle b = this; b != null; b = b.parent) {
            Object value = b.handleGetObject(key);
            if (value != null) {
                return value;
            }
            last = b;
        }
        String className = last.getClass().getName();
        throw new MissingResourceException("Can't find resource for bundle " + className + ", key " + key,
                className, key);
    }

    public final String getString(String key) {
        return (String) getObject(key);
    }

    public final String[] getStringArray(String key) {
        return (String[]) getObject(key);
    }

    public Locale getLocale() {
        return locale;
    }

    protected void setParent(ResourceBundle parent) {
        this.parent = parent;
    }

    protected abstract Object handleGetObject(String key);

    public abstract Enumeration<String> getKeys();

    public boolean containsKey(String key) {
        if (key == null) {
            throw new NullPointerException();
        }
        for (ResourceBundle b = this; b != null; b = b.parent) {
            if (b.handleKeySet().contains(key)) {
                return true;
            }
        }
        return false;
    }

    /** The keys of this bundle and of its parents. */
    public Set<String> keySet() {
        HashSet<String> keys = new HashSet<String>();
        for (ResourceBundle b = this; b != null; b = b.parent) {
            keys.addAll(b.handleKeySet());
        }
        return keys;
    }

    /** The keys this bundle itself holds a value for. */
    protected Set<String> handleKeySet() {
        HashSet<String> keys = new HashSet<String>();
        for (Enumeration<String> e = getKeys(); e.hasMoreElements();) {
            String key = e.nextElement();
            if (handleGetObject(key) != null) {
                keys.add(key);
            }
        }
        return keys;
    }

    // ---- Finding bundles.

    public static final ResourceBundle getBundle(String baseName) {
        return getBundle(baseName, Locale.getDefault(), callerLoader(), Control.INSTANCE);
    }

    public static final ResourceBundle getBundle(String baseName, Locale locale) {
        return getBundle(baseName, locale, callerLoader(), Control.INSTANCE);
    }

    public static final ResourceBundle getBundle(String baseName, Control control) {
        return getBundle(baseName, Locale.getDefault(), callerLoader(), control);
    }

    public static final ResourceBundle getBundle(String baseName, Locale locale, Control control) {
        return getBundle(baseName, locale, callerLoader(), control);
    }

    public static ResourceBundle getBundle(String baseName, Locale locale, ClassLoader loader) {
        return getBundle(baseName, locale, loader, Control.INSTANCE);
    }

    /**
     * The bundle of the most specific candidate locale that has one, chained to the bundles
     * of the less specific candidates. When only the base bundle is found, the control's
     * fallback locale (the default locale) is tried before the base bundle is taken.
     */
    public static ResourceBundle getBundle(String baseName, Locale targetLocale, ClassLoader loader,
            Control control) {
        if (baseName == null || targetLocale == null || loader == null || control == null) {
            throw new NullPointerException();
        }
        ResourceBundle baseBundle = null;
        for (Locale wanted = targetLocale; wanted != null; wanted = control.getFallbackLocale(baseName, wanted)) {
            List<Locale> candidates = control.getCandidateLocales(baseName, wanted);
            ResourceBundle found = findChain(baseName, candidates, loader, control);
            if (found != null) {
                boolean isBase = Locale.ROOT.equals(found.locale);
                if (!isBase || found.locale.equals(targetLocale)
                        || (candidates.size() == 1 && found.locale.equals(candidates.get(0)))) {
                    return found;
                }
                if (baseBundle == null) {
                    baseBundle = found;
                }
            }
        }
        if (baseBundle != null) {
            return baseBundle;
        }
        throw new MissingResourceException("Can't find bundle for base name " + baseName + ", locale "
                + targetLocale, baseName + "_" + targetLocale, "");
    }

    /** Loads the bundle of every candidate and chains them; the first one found, or null. */
    private static ResourceBundle findChain(String baseName, List<Locale> candidates, ClassLoader loader,
            Control control) {
        ResourceBundle first = null;
        ResourceBundle last = null;
        for (int i = 0; i < candidates.size(); i++) {
            ResourceBundle b = load(baseName, candidates.get(i), loader, control);
            if (b == null) {
                continue;
            }
            if (last != null && last.parent == null) {
                last.setParent(b);
            }
            if (first == null) {
                first = b;
            }
            last = b;
        }
        return first;
    }

    private static ResourceBundle load(String baseName, Locale candidate, ClassLoader loader, Control control) {
        boolean cached = control.getTimeToLive(baseName, candidate) != Control.TTL_DONT_CACHE;
        String key = baseName + "\u0000" + candidate;
        if (cached) {
            synchronized (cache) {
                Object held = bundlesOf(loader).get(key);
                if (held != null) {
                    return held == NONE ? null : (ResourceBundle) held;
                }
            }
        }
        ResourceBundle b = null;
        List<String> formats = control.getFormats(baseName);
        for (int i = 0; i < formats.size() && b == null; i++) {
            try {
                b = control.newBundle(baseName, candidate, formats.get(i), loader, false);
            } catch (IllegalAccessException e) {
                throw missing(baseName, candidate, e);
            } catch (InstantiationException e) {
                throw missing(baseName, candidate, e);
            } catch (IOException e) {
                throw missing(baseName, candidate, e);
            }
        }
        if (b != null) {
            b.locale = candidate;
        }
        if (cached) {
            synchronized (cache) {
                HashMap<String, Object> bundles = bundlesOf(loader);
                Object held = bundles.get(key);
                if (held != null && held != NONE) {
                    return (ResourceBundle) held;
                }
                bundles.put(key, b != null ? b : NONE);
            }
        }
        return b;
    }

    private static MissingResourceException missing(String baseName, Locale locale, Exception cause) {
        MissingResourceException e = new MissingResourceException("Can't find bundle for base name " + baseName
                + ", locale " + locale, baseName + "_" + locale, "");
        e.initCause(cause);
        return e;
    }

    /** The cache's bundles of the loader; called holding the cache's lock. */
    private static HashMap<String, Object> bundlesOf(ClassLoader loader) {
        HashMap<String, Object> bundles = cache.get(loader);
        if (bundles == null) {
            bundles = new HashMap<String, Object>();
            cache.put(loader, bundles);
        }
        return bundles;
    }

    /** Forgets the bundles loaded through the caller's class loader. */
    public static final void clearCache() {
        clearCache(callerLoader());
    }

    public static final void clearCache(ClassLoader loader) {
        if (loader == null) {
            throw new NullPointerException();
        }
        synchronized (cache) {
            cache.remove(loader);
        }
    }

    /** The class loader of the class that called getBundle; the system loader for the boot path. */
    private static ClassLoader callerLoader() {
        Class<?>[] frames = new CallerContext().frames();
        for (int i = 0; i < frames.length; i++) {
            Class<?> c = frames[i];
            if (c != ResourceBundle.class && c != CallerContext.class && c != SecurityManager.class) {
                ClassLoader loader = c.getClassLoader();
                return loader != null ? loader : ClassLoader.getSystemClassLoader();
            }
        }
        return ClassLoader.getSystemClassLoader();
    }

    private static final class CallerContext extends SecurityManager {
        Class<?>[] frames() {
            return getClassContext();
        }
    }

    /** A resource of the class search path, read without a class loader. */
    static native InputStream getSystemResourceAsStream(String name);

    /**
     * How getBundle finds bundles: the formats it tries, the candidate locales, the
     * fallback locale, how a bundle is made and how long it is kept.
     */
    public static class Control {
        public static final List<String> FORMAT_DEFAULT =
                Collections.unmodifiableList(Arrays.asList("java.class", "java.properties"));
        public static final List<String> FORMAT_CLASS = Collections.unmodifiableList(Arrays.asList("java.class"));
        public static final List<String> FORMAT_PROPERTIES =
                Collections.unmodifiableList(Arrays.asList("java.properties"));
        public static final long TTL_DONT_CACHE = -1;
        public static final long TTL_NO_EXPIRATION_CONTROL = -2;

        static final Control INSTANCE = new Control(FORMAT_DEFAULT, true);

        private final List<String> formats;
        private final boolean fallback;

        protected Control() {
            this(FORMAT_DEFAULT, true);
        }

        private Control(List<String> formats, boolean fallback) {
            this.formats = formats;
            this.fallback = fallback;
        }

        public static final Control getControl(List<String> formats) {
            return new Control(knownFormats(formats), true);
        }

        public static final Control getNoFallbackControl(List<String> formats) {
            return new Control(knownFormats(formats), false);
        }

        private static List<String> knownFormats(List<String> formats) {
            if (formats.equals(FORMAT_DEFAULT)) {
                return FORMAT_DEFAULT;
            }
            if (formats.equals(FORMAT_CLASS)) {
                return FORMAT_CLASS;
            }
            if (formats.equals(FORMAT_PROPERTIES)) {
                return FORMAT_PROPERTIES;
            }
            throw new IllegalArgumentException();
        }

        public List<String> getFormats(String baseName) {
            if (baseName == null) {
                throw new NullPointerException();
            }
            return formats;
        }

        /** language_country_variant, language_country, language, then the root locale. */
        public List<Locale> getCandidateLocales(String baseName, Locale locale) {
            if (baseName == null || locale == null) {
                throw new NullPointerException();
            }
            String language = locale.getLanguage();
            String country = locale.getCountry();
            String variant = locale.getVariant();
            ArrayList<Locale> candidates = new ArrayList<Locale>(4);
            if (variant.length() > 0) {
                candidates.add(locale);
            }
            if (country.length() > 0) {
                candidates.add(variant.length() > 0 ? new Locale(language, country) : locale);
            }
            if (language.length() > 0) {
                candidates.add(country.length() > 0 || variant.length() > 0 ? new Locale(language) : locale);
            }
            candidates.add(Locale.ROOT);
            return candidates;
        }

        /** The default locale, unless that is the locale already tried. */
        public Locale getFallbackLocale(String baseName, Locale locale) {
            if (baseName == null) {
                throw new NullPointerException();
            }
            if (!fallback) {
                return null;
            }
            Locale defaultLocale = Locale.getDefault();
            return locale.equals(defaultLocale) ? null : defaultLocale;
        }

        /**
         * A bundle class of the bundle name ("java.class"), or a PropertyResourceBundle read
         * from the properties resource of that name ("java.properties"); null when there is none.
         */
        public ResourceBundle newBundle(String baseName, Locale locale, String format, ClassLoader loader,
                boolean reload) throws IllegalAccessException, InstantiationException, IOException {
            String bundleName = toBundleName(baseName, locale);
            if (format.equals("java.class")) {
                Class<?> c;
                try {
                    c = loader.loadClass(bundleName);
                } catch (ClassNotFoundException e) {
                    return null;
                }
                if (!ResourceBundle.class.isAssignableFrom(c)) {
                    throw new ClassCastException(c.getName() + " cannot be cast to ResourceBundle");
                }
                return (ResourceBundle) c.newInstance();
            }
            if (format.equals("java.properties")) {
                String resource = toResourceName(bundleName, "properties");
                InputStream in = loader == ClassLoader.getSystemClassLoader() ? getSystemResourceAsStream(resource)
                        : loader.getResourceAsStream(resource);
                if (in == null) {
                    return null;
                }
                try {
                    return new PropertyResourceBundle(in);
                } finally {
                    in.close();
                }
            }
            throw new IllegalArgumentException("unknown format: " + format);
        }

        public long getTimeToLive(String baseName, Locale locale) {
            if (baseName == null || locale == null) {
                throw new NullPointerException();
            }
            return TTL_NO_EXPIRATION_CONTROL;
        }

        /**
         * Whether a cached bundle is out of date. Bundles here are kept without expiry, so
         * getBundle never asks; a bundle read from a file counts as changed when the file's
         * time is after the load time.
         */
        public boolean needsReload(String baseName, Locale locale, String format, ClassLoader loader,
                ResourceBundle bundle, long loadTime) {
            if (bundle == null) {
                throw new NullPointerException();
            }
            String suffix = format.equals("java.class") ? "class" : "properties";
            java.net.URL url = loader.getResource(toResourceName(toBundleName(baseName, locale), suffix));
            if (url == null || !url.getProtocol().equals("file")) {
                return false;
            }
            return new java.io.File(url.getFile()).lastModified() > loadTime;
        }

        public String toBundleName(String baseName, Locale locale) {
            if (locale == Locale.ROOT) {
                return baseName;
            }
            String language = locale.getLanguage();
            String country = locale.getCountry();
            String variant = locale.getVariant();
            if (language.length() == 0 && country.length() == 0 && variant.length() == 0) {
                return baseName;
            }
            StringBuilder name = new StringBuilder(baseName).append('_');
            if (variant.length() > 0) {
                name.append(language).append('_').append(country).append('_').append(variant);
            } else if (country.length() > 0) {
                name.append(language).append('_').append(country);
            } else {
                name.append(language);
            }
            return name.toString();
        }

        public final String toResourceName(String bundleName, String suffix) {
            return bundleName.replace('.', '/') + "." + suffix;
        }
    }
}
