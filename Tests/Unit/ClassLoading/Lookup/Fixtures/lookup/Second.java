package lookup;

// Implements Marked after another interface, so its interface table places mark()
// elsewhere than Base's does.
public class Second implements Other, Marked {
    public void other() {}

    public void mark() {}

    public void tag() {}
}
