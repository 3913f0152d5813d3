package quick;

// Made from C without running a constructor (the class library's constructors call a
// native method).
public class Oops extends RuntimeException {
}
