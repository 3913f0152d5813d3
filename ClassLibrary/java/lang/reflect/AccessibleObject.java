package java.lang.reflect;

import java.lang.annotation.Annotation;

/**
 * A reflected member whose language access checks can be switched off. Each Field,
 * Method and Constructor object has its own flag: reflection hands every caller objects
 * of its own.
 */
public class AccessibleObject implements AnnotatedElement {
    boolean accessible;

    protected AccessibleObject() {
    }

    public boolean isAccessible() {
        return accessible;
    }

    public void setAccessible(boolean flag) {
        accessible = flag;
    }

    public static void setAccessible(AccessibleObject[] array, boolean flag) {
        for (int i = 0; i < array.length; i++) {
            array[i].setAccessible(flag);
        }
    }

    public <T extends Annotation> T getAnnotation(Class<T> annotationClass) {
        throw new AssertionError("All subclasses should override this method");
    }

    public boolean isAnnotationPresent(Class<? extends Annotation> annotationClass) {
        return getAnnotation(annotationClass) != null;
    }

    /** Members inherit no annotations: the declared ones. */
    public Annotation[] getAnnotations() {
        return getDeclaredAnnotations();
    }

    public Annotation[] getDeclaredAnnotations() {
        throw new AssertionError("All subclasses should override this method");
    }

    /** The annotation of that type among the given ones, or null. */
    @SuppressWarnings("unchecked")
    static <T extends Annotation> T find(Annotation[] annotations, Class<T> annotationClass) {
        if (annotationClass == null) {
            throw new NullPointerException();
        }
        for (int i = 0; i < annotations.length; i++) {
            if (annotations[i].annotationType() == annotationClass) {
                return (T) annotations[i];
            }
        }
        return null;
    }

    static final Annotation[] NO_ANNOTATIONS = new Annotation[0];

    /** The annotations a native made, as a new array for the caller. */
    static Annotation[] copy(Annotation[] annotations) {
        return annotations == null || annotations.length == 0 ? NO_ANNOTATIONS : annotations.clone();
    }

    /**
     * One array per parameter from what the class file lists: a parameter it leaves out has
     * none. A list shorter than the parameters leaves out leading (synthetic) ones.
     */
    static Annotation[][] parameterAnnotations(Annotation[][] listed, int parameters) {
        Annotation[][] result = new Annotation[parameters][];
        int given = listed == null ? 0 : listed.length;
        if (given > parameters) {
            throw new java.lang.annotation.AnnotationFormatError(
                    "Parameter annotations don't match number of parameters");
        }
        int shift = listed == null ? 0 : parameters - given;
        for (int i = 0; i < parameters; i++) {
            Annotation[] a = i >= shift && listed != null ? listed[i - shift] : null;
            result[i] = a == null ? new Annotation[0] : a.clone();
        }
        return result;
    }
}
