package java.lang.reflect;

/** A reflected member whose language access checks can be switched off. */
public class AccessibleObject {
    boolean accessible;

    protected AccessibleObject() {
    }

    public boolean isAccessible() {
        return accessible;
    }

    public void setAccessible(boolean flag) {
        accessible = flag;
    }
}
