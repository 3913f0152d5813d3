package quick;

// Its class file is deleted after compilation.
public class Missing {
}
