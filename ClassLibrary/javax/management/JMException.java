package javax.management;

/** An exception of the management interfaces. */
public class JMException extends Exception {
    private static final long serialVersionUID = 350520924977331825L;

    public JMException() {
    }

    public JMException(String msg) {
        super(msg);
    }
}
