package java.lang.reflect;

import java.lang.annotation.Annotation;

/** Something of a program that annotations can be written on and read from at run time. */
public interface AnnotatedElement {
    boolean isAnnotationPresent(Class<? extends Annotation> annotationClass);

    <T extends Annotation> T getAnnotation(Class<T> annotationClass);

    Annotation[] getAnnotations();

    Annotation[] getDeclaredAnnotations();
}
