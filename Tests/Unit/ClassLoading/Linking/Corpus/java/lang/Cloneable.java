package java.lang;

// The class library has no Cloneable yet; array classes name it as an interface.
public interface Cloneable {
}
