import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.lang.reflect.Method;
import java.security.AccessControlContext;
import java.security.AccessController;
import java.security.PrivilegedAction;
import java.security.ProtectionDomain;

/** The protection domains of the stack as AccessController collects them: one entry per
 *  distinct domain, the context of a privileged mark, and only two frames past the mark. */
public class StackDomains {
    static Method collect;
    static ProtectionDomain own;
    static ProtectionDomain foreign;
    static AccessControlContext context;
    static Method foreignCall;

    /** Runs the runnable from a frame of a class in another protection domain. */
    public static class Foreign {
        public static void call(Runnable r) {
            r.run();
        }

        public static String privileged(PrivilegedAction<String> action) {
            return AccessController.doPrivileged(action);
        }
    }

    static String describe(Object[] found) {
        StringBuilder sb = new StringBuilder(found.length + " slots:");
        for (int i = 0; i < found.length; i++) {
            Object o = found[i];
            sb.append(' ').append(o == null ? "-" : o == own ? "OWN" : o == foreign ? "FOREIGN"
                                  : o == context ? "CONTEXT" : o.getClass().getName());
        }
        return sb.toString();
    }

    static String domains() {
        try {
            return describe((Object[]) collect.invoke(null, new Object[] {Thread.currentThread()}));
        } catch (Exception ex) {
            return ex.toString();
        }
    }

    static String deeper(int n, PrivilegedAction<String> action) {
        return n == 0 ? action.run() : deeper(n - 1, action);
    }

    static void viaForeign(Runnable r) throws Exception {
        foreignCall.invoke(null, new Object[] {r});
    }

    static String[] result = new String[1];

    /** Loads Foreign again, from its class file, into a domain of its own. */
    static Class<?> foreignClass() throws Exception {
        final String name = "StackDomains$Foreign";
        InputStream in = StackDomains.class.getResourceAsStream("StackDomains$Foreign.class");
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[512];
        for (int n; (n = in.read(buffer)) > 0;) {
            bytes.write(buffer, 0, n);
        }
        final byte[] code = bytes.toByteArray();
        final ProtectionDomain domain = new ProtectionDomain(null, null);
        ClassLoader loader = new ClassLoader(null) {
            protected Class<?> findClass(String n) throws ClassNotFoundException {
                if (!n.equals(name)) {
                    throw new ClassNotFoundException(n);
                }
                return defineClass(n, code, 0, code.length, domain);
            }
        };
        Class<?> c = loader.loadClass(name);
        foreign = domain;
        return c;
    }

    public static void main(String[] args) throws Exception {
        collect = AccessController.class.getDeclaredMethod("getStackProtectionDomains", Thread.class);
        collect.setAccessible(true);
        own = StackDomains.class.getProtectionDomain();
        foreignCall = foreignClass().getMethod("call", Runnable.class);
        context = new AccessControlContext(new ProtectionDomain[0]);
        System.out.println("foreign domain is its own: " + (foreign.equals(own) ? "no" : "yes") + " "
                           + (foreignCall.getDeclaringClass().getProtectionDomain() == foreign));

        final PrivilegedAction<String> look = new PrivilegedAction<String>() {
            public String run() {
                return domains();
            }
        };
        System.out.println("plain: " + domains());
        System.out.println("plain, five frames deeper: " + deeper(5, look));
        System.out.println("privileged: " + AccessController.doPrivileged(look));
        System.out.println("privileged with context: " + AccessController.doPrivileged(look, context));
        System.out.println("privileged, five frames deeper: " + deeper(5, new PrivilegedAction<String>() {
            public String run() {
                return AccessController.doPrivileged(look, context);
            }
        }));
        viaForeign(new Runnable() {
            public void run() {
                result[0] = domains();
            }
        });
        System.out.println("through a foreign frame: " + result[0]);
        // The foreign frame is the second past the mark (doPrivileged is the first), then
        // the third.
        Method privileged = foreignCall.getDeclaringClass().getMethod("privileged", PrivilegedAction.class);
        System.out.println("privileged, foreign frame second: " + privileged.invoke(null, new Object[] {look}));
        viaForeign(new Runnable() {
            public void run() {
                result[0] = AccessController.doPrivileged(look);
            }
        });
        System.out.println("privileged, foreign frame third: " + result[0]);
        viaForeign(new Runnable() {
            public void run() {
                result[0] = AccessController.doPrivileged(new PrivilegedAction<String>() {
                    public String run() {
                        final String[] inner = new String[1];
                        try {
                            viaForeign(new Runnable() {
                                public void run() {
                                    inner[0] = domains();
                                }
                            });
                        } catch (Exception ex) {
                            return ex.toString();
                        }
                        return inner[0];
                    }
                });
            }
        });
        System.out.println("foreign frame inside the privileged action: " + result[0]);
    }
}
