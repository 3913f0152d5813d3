package java.io;

public class InvalidClassException extends ObjectStreamException {
    public String classname;

    public InvalidClassException(String reason) {
        super(reason);
    }

    public InvalidClassException(String classname, String reason) {
        super(reason);
        this.classname = classname;
    }

    public String getMessage() {
        String reason = super.getMessage();
        return classname == null ? reason : classname.concat("; ").concat(String.valueOf(reason));
    }
}
