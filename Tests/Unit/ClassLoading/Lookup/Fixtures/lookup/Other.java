package lookup;

public interface Other {
    void other();
}
