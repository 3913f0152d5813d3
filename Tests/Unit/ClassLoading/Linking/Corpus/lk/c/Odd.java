package lk.c;

// Implements a class name where an interface belongs once the tests rename it.
public class Odd implements java.io.Serializable {
}
