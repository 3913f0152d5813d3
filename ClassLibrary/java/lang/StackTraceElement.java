package java.lang;

/** One frame of a recorded stack trace. */
public final class StackTraceElement implements java.io.Serializable {
    private static final long serialVersionUID = 6992337162326171013L;

    private final String declaringClass;
    private final String methodName;
    private final String fileName;
    private final int lineNumber;
    private final boolean nativeMethod;

    public StackTraceElement(String declaringClass, String methodName, String fileName, int lineNumber) {
        this(declaringClass, methodName, fileName, lineNumber, lineNumber == -2);
    }

    /** The virtual machine's form: it says directly whether the frame is a native method. */
    StackTraceElement(String declaringClass, String methodName, String fileName, int lineNumber,
                      boolean nativeMethod) {
        if (declaringClass == null || methodName == null) {
            throw new NullPointerException();
        }
        this.declaringClass = declaringClass;
        this.methodName = methodName;
        this.fileName = fileName;
        this.lineNumber = lineNumber;
        this.nativeMethod = nativeMethod;
    }

    public String getClassName() {
        return declaringClass;
    }

    public String getMethodName() {
        return methodName;
    }

    public String getFileName() {
        return fileName;
    }

    public int getLineNumber() {
        return lineNumber;
    }

    public boolean isNativeMethod() {
        return nativeMethod;
    }

    public String toString() {
        String where;
        if (nativeMethod) {
            where = "(Native Method)";
        } else if (fileName == null) {
            where = "(Unknown Source)";
        } else if (lineNumber >= 0) {
            where = "(" + fileName + ":" + lineNumber + ")";
        } else {
            where = "(" + fileName + ")";
        }
        return declaringClass + "." + methodName + where;
    }

    public boolean equals(Object other) {
        if (!(other instanceof StackTraceElement)) {
            return false;
        }
        StackTraceElement e = (StackTraceElement) other;
        return e.declaringClass.equals(declaringClass) && e.methodName.equals(methodName)
                && (fileName == null ? e.fileName == null : fileName.equals(e.fileName))
                && e.lineNumber == lineNumber && e.nativeMethod == nativeMethod;
    }

    public int hashCode() {
        return 31 * declaringClass.hashCode() + methodName.hashCode() + lineNumber;
    }
}
