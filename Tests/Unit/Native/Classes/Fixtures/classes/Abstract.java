package classes;

public abstract class Abstract {
    public Abstract() {
    }
}
