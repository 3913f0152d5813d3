package java.nio.charset;

import java.io.IOException;

/** Input a charset coder could not code. */
public class CharacterCodingException extends IOException {
    private static final long serialVersionUID = 8421532232154627783L;

    public CharacterCodingException() {
    }
}
