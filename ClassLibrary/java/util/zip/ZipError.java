package java.util.zip;

public class ZipError extends InternalError {
    public ZipError(String s) {
        super(s);
    }
}
