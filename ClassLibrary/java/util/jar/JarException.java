package java.util.jar;

import java.util.zip.ZipException;

public class JarException extends ZipException {
    public JarException() {
    }

    public JarException(String s) {
        super(s);
    }
}
