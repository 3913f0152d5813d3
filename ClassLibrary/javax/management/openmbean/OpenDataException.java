package javax.management.openmbean;

/** An open type or open data value could not be made. */
public class OpenDataException extends javax.management.JMException {
    private static final long serialVersionUID = 8346311255433349870L;

    public OpenDataException() {
    }

    public OpenDataException(String msg) {
        super(msg);
    }
}
