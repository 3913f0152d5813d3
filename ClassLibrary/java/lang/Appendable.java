package java.lang;

import java.io.IOException;

/** Something characters can be appended to: builders, writers, print streams. */
public interface Appendable {
    Appendable append(CharSequence csq) throws IOException;

    Appendable append(CharSequence csq, int start, int end) throws IOException;

    Appendable append(char c) throws IOException;
}
