package quick;

// Its class file is deleted after compilation: a catch type that cannot be loaded.
public class Gone extends Error {
}
