package lookup;

public interface Marked extends Tagged {
    int MARK = 7;

    void mark();
}
