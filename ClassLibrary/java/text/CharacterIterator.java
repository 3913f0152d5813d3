package java.text;

/**
 * Two-way iteration over a range of characters. Moving outside the range, or asking for the
 * current character at its end, gives DONE.
 */
public interface CharacterIterator extends Cloneable {
    char DONE = '\uFFFF';

    char first();

    char last();

    char current();

    char next();

    char previous();

    char setIndex(int position);

    int getBeginIndex();

    int getEndIndex();

    int getIndex();

    Object clone();
}
