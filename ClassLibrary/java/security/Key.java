package java.security;

/** A key: its algorithm, the name of its encoded form and the encoded bytes. */
public interface Key extends java.io.Serializable {
    long serialVersionUID = 6603384152749567654L;

    String getAlgorithm();

    String getFormat();

    byte[] getEncoded();
}
