package java.io;

/** A check run when the whole graph of a top-level readObject has been read. */
public interface ObjectInputValidation {
    void validateObject() throws InvalidObjectException;
}
