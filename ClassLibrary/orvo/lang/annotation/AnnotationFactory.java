package orvo.lang.annotation;

import java.lang.annotation.Annotation;

/**
 * Makes the annotation objects that reflection hands out, from the members the virtual
 * machine decodes. The object reports its annotation type and members; it does not yet
 * implement the annotation interface itself (that needs dynamic proxies), so it cannot be
 * cast to that interface.
 */
public final class AnnotationFactory implements Annotation {
    private final Class<? extends Annotation> type;
    private final AnnotationMember[] members;

    private AnnotationFactory(Class<? extends Annotation> type, AnnotationMember[] members) {
        this.type = type;
        this.members = members;
    }

    static Annotation createAnnotation(Class<? extends Annotation> type, AnnotationMember[] members) {
        AnnotationMember[] copy = new AnnotationMember[members.length];
        System.arraycopy(members, 0, copy, 0, members.length);
        return new AnnotationFactory(type, copy);
    }

    public Class<? extends Annotation> annotationType() {
        return type;
    }

    /** The value of the named member, or null when the annotation has no such member. */
    public Object memberValue(String name) {
        for (int i = 0; i < members.length; i++) {
            if (members[i].name.equals(name)) {
                return members[i].value;
            }
        }
        return null;
    }

    public boolean equals(Object o) {
        if (!(o instanceof AnnotationFactory)) {
            return false;
        }
        AnnotationFactory a = (AnnotationFactory) o;
        if (a.type != type || a.members.length != members.length) {
            return false;
        }
        for (int i = 0; i < members.length; i++) {
            Object mine = members[i].value;
            Object theirs = a.memberValue(members[i].name);
            if (mine == null ? theirs != null : !mine.equals(theirs)) {
                return false;
            }
        }
        return true;
    }

    /** As annotations define it: the sum over members of (127 × name hash) XOR value hash. */
    public int hashCode() {
        int h = 0;
        for (int i = 0; i < members.length; i++) {
            Object v = members[i].value;
            h += (127 * members[i].name.hashCode()) ^ (v == null ? 0 : v.hashCode());
        }
        return h;
    }

    public String toString() {
        StringBuilder b = new StringBuilder("@").append(type.getName()).append('(');
        for (int i = 0; i < members.length; i++) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(members[i]);
        }
        return b.append(')').toString();
    }
}
