package classes;

/** Never loaded from the class path: the tests define it from its bytes. */
public class Fresh {
}
