package java.util;

/** Thrown by ServiceLoader when a provider-configuration file or a provider is unusable. */
public class ServiceConfigurationError extends Error {
    public ServiceConfigurationError(String msg) {
        super(msg);
    }

    public ServiceConfigurationError(String msg, Throwable cause) {
        super(msg, cause);
    }
}
