package orvo.lang.annotation;

import java.lang.reflect.Method;

/** One element of an annotation: its name, its value, the value's type and the element's method. */
public final class AnnotationMember {
    final String name;
    final Object value;
    final Class<?> type;
    final Method definingMethod;

    AnnotationMember(String name, Object value, Class<?> type, Method definingMethod) {
        this.name = name;
        this.value = value;
        this.type = type;
        this.definingMethod = definingMethod;
    }

    public String getName() {
        return name;
    }

    public Object getValue() {
        return value;
    }

    public String toString() {
        return name + "=" + value;
    }
}
