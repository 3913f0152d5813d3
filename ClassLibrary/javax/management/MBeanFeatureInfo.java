package javax.management;

/** A named, described feature of a managed object. */
public class MBeanFeatureInfo implements java.io.Serializable {
    private static final long serialVersionUID = 3952882688968447265L;
    protected String name;
    protected String description;

    public MBeanFeatureInfo(String name, String description) {
        this.name = name;
        this.description = description;
    }

    public String getName() {
        return name;
    }

    public String getDescription() {
        return description;
    }
}
