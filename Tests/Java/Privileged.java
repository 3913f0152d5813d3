import java.io.IOException;
import java.security.AccessControlContext;
import java.security.AccessController;
import java.security.PrivilegedAction;
import java.security.PrivilegedActionException;
import java.security.PrivilegedExceptionAction;
import java.security.ProtectionDomain;

/** doPrivileged returns the action's value and lets its exceptions out as the API says. */
public class Privileged {
    static int depth;

    static void show(String what, Object value) {
        System.out.println(what + " = " + value);
    }

    static Object exceptionForm(final Exception thrown, AccessControlContext context) throws Exception {
        PrivilegedExceptionAction<String> action = new PrivilegedExceptionAction<String>() {
            public String run() throws Exception {
                if (thrown != null) {
                    throw thrown;
                }
                return "value";
            }
        };
        try {
            return context == null ? AccessController.doPrivileged(action)
                                   : AccessController.doPrivileged(action, context);
        } catch (PrivilegedActionException ex) {
            return "PrivilegedActionException of " + ex.getException().getClass().getName() + " '"
                   + ex.getException().getMessage() + "' cause " + (ex.getCause() == ex.getException());
        } catch (RuntimeException ex) {
            return "unchanged " + ex.getClass().getName() + " '" + ex.getMessage() + "'";
        }
    }

    static void actionForm() {
        Integer v = AccessController.doPrivileged(new PrivilegedAction<Integer>() {
            public Integer run() {
                return Integer.valueOf(42);
            }
        });
        show("action value", v);
        Object n = AccessController.doPrivileged(new PrivilegedAction<Object>() {
            public Object run() {
                return null;
            }
        });
        show("action null", n);
        try {
            AccessController.doPrivileged(new PrivilegedAction<Object>() {
                public Object run() {
                    throw new IllegalStateException("from action");
                }
            });
        } catch (IllegalStateException ex) {
            show("action throws", ex.getMessage());
        }
        try {
            AccessController.doPrivileged(new PrivilegedAction<Object>() {
                public Object run() {
                    throw new AssertionError("an error");
                }
            });
        } catch (AssertionError ex) {
            show("action error", ex.getMessage());
        }
        show("nested", AccessController.doPrivileged(new PrivilegedAction<String>() {
            public String run() {
                return AccessController.doPrivileged(new PrivilegedAction<String>() {
                    public String run() {
                        return "inner";
                    }
                }) + "+outer";
            }
        }));
    }

    /** A privileged action that recurses through doPrivileged many times: each level's mark
     *  is removed on the way out, whether it returns or throws. */
    static int recurse(final int n) {
        if (n == 0) {
            throw new UnsupportedOperationException("bottom");
        }
        try {
            return AccessController.doPrivileged(new PrivilegedAction<Integer>() {
                public Integer run() {
                    return Integer.valueOf(recurse(n - 1) + 1);
                }
            }).intValue();
        } catch (UnsupportedOperationException ex) {
            return 1;
        }
    }

    public static void main(String[] args) throws Exception {
        actionForm();
        AccessControlContext context = AccessController.getContext();
        show("context", context != null);
        show("exception form value", exceptionForm(null, null));
        show("exception form value with context", exceptionForm(null, context));
        show("checked", exceptionForm(new IOException("disk"), null));
        show("checked with context", exceptionForm(new IOException("net"), context));
        show("plain Exception", exceptionForm(new Exception("plain"), null));
        show("runtime", exceptionForm(new IllegalStateException("state"), null));
        show("runtime with context", exceptionForm(new ArithmeticException("math"), context));
        show("null context", AccessController.doPrivileged(new PrivilegedAction<String>() {
            public String run() {
                return "ran";
            }
        }, null));
        try {
            AccessController.doPrivileged((PrivilegedAction<Object>) null);
            show("null action", "no exception");
        } catch (NullPointerException ex) {
            show("null action", "NullPointerException");
        }
        try {
            AccessController.doPrivileged((PrivilegedExceptionAction<Object>) null);
            show("null exception action", "no exception");
        } catch (NullPointerException ex) {
            show("null exception action", "NullPointerException");
        }
        show("recursion", recurse(200));
        show("after recursion", exceptionForm(new IOException("again"), null));
        PrivilegedActionException pae = new PrivilegedActionException(new IOException("made"));
        show("made by hand", pae.getException().getMessage() + " " + (pae.getCause() == pae.getException()));
        ProtectionDomain domain = Privileged.class.getProtectionDomain();
        show("own domain", domain != null);
    }
}
