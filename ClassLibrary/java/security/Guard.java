package java.security;

/** An object that guards another: checkGuard throws SecurityException when access is refused. */
public interface Guard {
    void checkGuard(Object object) throws SecurityException;
}
